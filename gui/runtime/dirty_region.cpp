#include "gui/runtime/dirty_region.h"

#include <utility>

namespace qorv {

void DirtyRegion::Add(const kit::Rect& area, const kit::Rect& screen) {
  const std::span rects(rects_.data(), count_);
  const auto first =
      std::ranges::find_if(rects, [&](const kit::Rect& rect) { return rect.Intersects(area); });
  if (first != rects.end()) {
    *first = first->Union(area);
    for (kit::Rect& later : std::span(first + 1, rects.end())) {
      if (later.Intersects(*first)) *first = first->Union(std::exchange(later, {}));
    }
  } else if (count_ < kCapacity) {
    rects_[count_++] = area;
  } else {
    rects_[0] = screen;
    count_ = 1;
  }
}

}  // namespace qorv
