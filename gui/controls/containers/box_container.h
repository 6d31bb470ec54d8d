#pragma once

#include "gui/controls/containers/container.h"
#include "gui/controls/layouts/placement_layout.h"

namespace qorv {

// Groups controls, such as those of one row, and can grow to their height. It shows by a highlight
// or its focus image that the focus or the pointer is inside it, and reports CONTROL_EVENT_NOTIFY
// when the focus enters (without a value) and leaves (with `kFocusLeft`).
class CBoxContainer final : public CContainer {
 public:
  static constexpr uint64_t kFocusLeft = 3;

  explicit CBoxContainer(CElement& parent);

  bool OnKey(SetupActionCode) override { return false; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnCommand(Command command) override;
  void SetAttributes(ControlAttributeList attributes) override;
  CElement* GetChildContainer() override { return &content_; }

 private:
  void OnChildFocusIn();
  void OnChildFocusOut();
  void ShowHighlight(kit::Color color);
  void HideHighlight();

  CElement& highlight_;  // First, so that it lies behind the children.
  CElement& content_;
  Ref<CPlacementLayout> layout_;
  bool focusInside_ = false;
};

}  // namespace qorv
