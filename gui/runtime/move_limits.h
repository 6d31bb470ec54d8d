#pragma once

#include <cstdint>

namespace qorv {

enum class MoveAxes : uint32_t { Horizontal = 0, Vertical = 1, Both = 2 };

inline constexpr int kNoLimit = -1;

// The maximum wins when the limits cross.
constexpr int ApplyLimits(int value, int minimum, int maximum) {
  if (minimum != kNoLimit && value < minimum) value = minimum;
  if (maximum != kNoLimit && value > maximum) value = maximum;
  return value;
}

}  // namespace qorv
