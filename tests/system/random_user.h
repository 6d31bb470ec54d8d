// Somebody who presses keys and clicks at random, and prefers what does something.
#pragma once

#include <random>

#include "tests/firmware/usb_pointer_device.h"
#include "tests/support/setup_ui.h"

namespace qorv::test {

class RandomUser {
 public:
  explicit RandomUser(size_t seed) : random_(seed) {}

  // Queues one key or gesture, and says which. The machine has yet to run.
  std::string Act();
  // Mostly less than a transition takes, and now and then enough for tooltips and timed refreshes.
  Duration Pause();

 private:
  int Below(size_t limit) { return static_cast<int>(random_() % limit); }
  Keystroke AnyKey();
  kit::Point AnyPoint();
  kit::Point AnyTarget();

  std::mt19937_64 random_;
  UsbTablet tablet_;
};

}  // namespace qorv::test
