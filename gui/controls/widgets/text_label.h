#pragma once

#include "gui/controls/widgets/text_control.h"

namespace qorv {

// Shows its data as text. A click reports CONTROL_EVENT_LABEL_CLICK.
class CTextLabel : public CTextControl {
 public:
  explicit CTextLabel(CElement& parent) : CTextControl(parent) {}

  void OnClick(const PointerEvent& event) override;
  void SetData(ControlData data) override;
  void UpdateVisualState() override;

 protected:
  void TakeAttribute(const ControlAttribute& attribute) override;
  void OnAttributesTaken() override;

 private:
  int labelMinHeight_ = 0;
};

}  // namespace qorv
