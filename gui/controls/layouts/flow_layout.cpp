#include "gui/controls/layouts/flow_layout.h"

#include <algorithm>

namespace qorv {

void CFlowLayout::FindHomes(const CElement& container, std::span<Slot> slots) {
  kit::Point next = margin_;
  int rowHeight = 0;
  for (Slot& slot : slots) {
    const int width = slot.Child->GetWidth();
    if (next.X + width + spacing_.X > container.GetWidth()) {
      next = {margin_.X, next.Y + rowHeight + spacing_.Y};
      rowHeight = 0;
    }
    slot.Home = next;
    rowHeight = std::max(rowHeight, slot.Child->GetHeight());
    next.X += width + spacing_.X;
  }
}

kit::Point CFlowLayout::Confine(const CElement& container, const Slot& dragged) const {
  return {KeepInside(container, *dragged.Child, Axis::Horizontal, margin_.X),
          KeepInside(container, *dragged.Child, Axis::Vertical, margin_.Y)};
}

}  // namespace qorv
