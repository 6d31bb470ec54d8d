#pragma once

#include "gui/controls/containers/scrolling_container.h"
#include "gui/controls/layouts/reorder_layout.h"

namespace qorv {

// A scrolling column or row whose controls the user reorders by dragging. Its data, an EntryOrder,
// names the children as they stand; every drop reports CONTROL_EVENT_SELECT with the new order.
class CReorderListContainer final : public CScrollingContainer {
 public:
  explicit CReorderListContainer(CElement& parent);

  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(SetupActionCode action) override;
  void OnWidthChanged() override { FitAlong(Axis::Horizontal); }
  void OnHeightChanged() override { FitAlong(Axis::Vertical); }
  void OnCommand(Command command) override;
  void SetAttributes(ControlAttributeList attributes) override;
  void SetData(ControlData data) override;

 private:
  void FitAlong(Axis axis);
  void FitStack() { FitAlong(layout_->StackAxis); }
  bool ServesCommand(Command command) const;
  // The child of the content that is or holds `element`, or null.
  CElement* ChildHolding(CElement* element) const;

  Ref<CReorderLayout> layout_;
  // Entries of the data that have no control; they keep their place at the end.
  EntryOrder idsWithoutChild_;
};

}  // namespace qorv
