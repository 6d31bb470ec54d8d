#pragma once

#include "gui/controls/containers/container.h"
#include "gui/controls/layouts/flow_layout.h"

namespace qorv {

// Controls that flow into rows and that the user rearranges by dragging them sideways. The arrows
// go by the focus order, which each drop sets from left to right.
class CFlowContainer final : public CContainer {
 public:
  explicit CFlowContainer(CElement& parent);

  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(SetupActionCode action) override;
  void OnWidthChanged() override { FitContent(content_, Axis::Horizontal); }
  void OnHeightChanged() override { FitContent(content_, Axis::Vertical); }
  void OnCommand(Command command) override;
  void SetAttributes(ControlAttributeList attributes) override;
  CElement* GetChildContainer() override { return &content_; }

 private:
  CElement& content_;
  Ref<CFlowLayout> layout_;
};

}  // namespace qorv
