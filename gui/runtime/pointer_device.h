#pragma once

#include <cstdint>

#include "platform/status.h"

namespace qorv {

struct PointerState {
  uint32_t X = 0;
  uint32_t Y = 0;
  bool Primary = false;
  bool Secondary = false;
  bool Auxiliary = false;
  bool Up = false;  // The wheel, which acts as the arrow keys.
  bool Down = false;
};

// The platform's pointer, as the main loop polls it.
class IPointerDevice {
 public:
  virtual ~IPointerDevice() = default;

  // Fails, with `Status::NotReady`, when nothing has changed since the last call.
  virtual Status ReadState(PointerState& state) = 0;

  // Called at the end of every pass of the main loop, but not of a modal loop.
  virtual void EndPass() = 0;
};

}  // namespace qorv
