#include "gui/controls/layouts/reorder_layout.h"

#include "gui/controls/panel_widget.h"

namespace qorv {

void CReorderLayout::FindHomes(const CElement&, std::span<Slot> slots) {
  Extent extent;
  int position = Margin;
  for (Slot& slot : slots) {
    const int size = SizeAlong(*slot.Child, StackAxis);
    (StackAxis == Axis::Vertical ? slot.Home.Y : slot.Home.X) = position;
    extent.Add(position, size);
    position += size + Gap;
    if (CPanelWidget* panel = PanelOf(*slot.Child)) {
      panel->Drag.Mode = StackAxis == Axis::Vertical ? MoveAxes::Vertical : MoveAxes::Horizontal;
    }
  }
  contentSize_ = extent.WithMargins(Margin);
}

kit::Point CReorderLayout::Confine(const CElement& container, const Slot& dragged) const {
  kit::Point position = dragged.Home;
  (StackAxis == Axis::Vertical ? position.Y : position.X) =
      KeepInside(container, *dragged.Child, StackAxis, Margin);
  return position;
}

}  // namespace qorv
