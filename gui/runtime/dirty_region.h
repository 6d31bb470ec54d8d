#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "gui/kit/geometry.h"

namespace qorv {

// The parts of the screen that must be drawn again, as a short list of rectangles.
class DirtyRegion {
 public:
  static constexpr size_t kCapacity = 40;

  // Merges the area with those that it overlaps. One too many turns the list into the whole screen.
  void Add(const kit::Rect& area, const kit::Rect& screen);
  void Clear() { count_ = 0; }

  // Merging leaves empty rectangles behind.
  std::span<const kit::Rect> Rects() const { return {rects_.data(), count_}; }

 private:
  std::array<kit::Rect, kCapacity> rects_{};
  size_t count_ = 0;
};

}  // namespace qorv
