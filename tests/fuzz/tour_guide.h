#pragma once

#include <functional>

#include "platform/bytes.h"

namespace qorv::test {

// Runs a function on inputs, each time in a new copy of the process as it is at construction. So a
// whole boot can be repeated, whatever this process does to its own firmware in the meantime.
class TourGuide {
 public:
  explicit TourGuide(const std::function<void(ByteSpan)>& tour);

  // False when the tour crashed or hung; it has printed its report. What it covered is added to the
  // fuzzer's counters.
  bool Lead(ByteSpan input);

 private:
  struct Mailbox;

  [[noreturn]] void Serve(const std::function<void(ByteSpan)>& tour);

  Mailbox* mailbox_;
};

}  // namespace qorv::test
