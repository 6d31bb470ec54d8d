#pragma once

#include "gui/controls/widgets/caption_button.h"
#include "gui/controls/widgets/control_callback.h"

namespace qorv {

// A button with a caption and an optional icon. It reports its activation, the coming and going of
// the focus and, on request, those of the pointer.
class CPushButton final : public CCaptionButton {
 public:
  explicit CPushButton(CElement& parent) : CCaptionButton(parent) {}

  // For a button that is part of another control: activation invokes the callback with `value`.
  void SetCallback(Ref<IControlCallback> callback, uint32_t value = 0);

  void OnClick(const PointerEvent& event) override;
  bool OnKey(SetupActionCode action) override { return ActivateOnEnter(action); }
  void OnFocusIn() override;
  void OnFocusOut() override;
  void Activate() override;
  void UpdateVisualState() override;

 private:
  void TakeAttribute(const ControlAttribute& attribute) override;
  void OnHoverChanged(const PointerEvent& event) override;
  void OnActivated();
  void ReportHoverEnded();

  Ref<IControlCallback> callback_;
  uint32_t callbackValue_ = 0;
  bool activateOnFocus_ = false;
  bool selectWhenUnfocusable_ = false;
  bool notifyHover_ = false;
};

}  // namespace qorv
