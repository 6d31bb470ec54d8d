#pragma once

#include <cstddef>
#include <cstdint>

#include "gui/kit/geometry.h"
#include "platform/pool.h"

namespace qorv::kit {

struct BlurFilter;

// How much of each pixel in a rectangle a shape covers, from 0 to 255.
class Mask {
 public:
  Mask() = default;
  // Covers nothing yet. Its bounds are empty when memory is short.
  explicit Mask(const Rect& bounds);

  const Rect& Bounds() const { return bounds_; }
  size_t ByteCount() const { return static_cast<size_t>(bounds_.Width()) * bounds_.Height(); }

  // The point must lie inside the bounds; the rest of its row follows it in memory.
  uint8_t* At(int x, int y) { return coverage_.data() + OffsetOf(x, y); }
  const uint8_t* At(int x, int y) const { return coverage_.data() + OffsetOf(x, y); }

  // A softened copy, larger by the filter's radius on every side.
  Mask Blurred(const BlurFilter& filter) const;

 private:
  size_t OffsetOf(int x, int y) const {
    return static_cast<size_t>(y - bounds_.Top) * bounds_.Width() + (x - bounds_.Left);
  }

  Rect bounds_;
  Buffer coverage_;
};

}  // namespace qorv::kit
