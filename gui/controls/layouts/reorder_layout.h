#pragma once

#include "gui/controls/layouts/drag_arrange_layout.h"

namespace qorv {

// Stacks the visible children in one column or row, along which they can be dragged.
class CReorderLayout final : public CDragArrangeLayout {
 public:
  // Along the stack, with the margin at both ends.
  int ContentSize() const { return contentSize_; }

  Axis StackAxis = Axis::Horizontal;
  int Margin = 0;
  int Gap = 0;

 private:
  Axis DragAxis() const override { return StackAxis; }
  void FindHomes(const CElement& container, std::span<Slot> slots) override;
  kit::Point Confine(const CElement& container, const Slot& dragged) const override;

  int contentSize_ = 0;
};

}  // namespace qorv
