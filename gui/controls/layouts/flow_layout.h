#pragma once

#include "gui/controls/layouts/drag_arrange_layout.h"

namespace qorv {

// Flows the visible children from left to right into rows. They change places within a row only.
class CFlowLayout final : public CDragArrangeLayout {
 private:
  Axis DragAxis() const override { return Axis::Horizontal; }
  void FindHomes(const CElement& container, std::span<Slot> slots) override;
  kit::Point Confine(const CElement& container, const Slot& dragged) const override;
  bool MaySwap(const Slot& one, const Slot& other) const override {
    return one.Home.Y == other.Home.Y;
  }
};

}  // namespace qorv
