#include "gui/controls/widgets/push_button.h"

#include "gui/controls/widgets/parts.h"

namespace qorv {

void CPushButton::SetCallback(Ref<IControlCallback> callback, uint32_t value) {
  callback_ = std::move(callback);
  callbackValue_ = value;
}

void CPushButton::TakeAttribute(const ControlAttribute& attribute) {
  using enum ControlAttributeId;
  switch (attribute.Id) {
    case ActivateOnFocus: activateOnFocus_ = attribute.AsFlag(); break;
    case SelectWhenUnfocusable: selectWhenUnfocusable_ = attribute.AsFlag(); break;
    case NotifyHover: notifyHover_ = attribute.AsFlag(); break;
    default: CCaptionButton::TakeAttribute(attribute);
  }
}

void CPushButton::OnClick(const PointerEvent&) {
  // Such a button has been activated already, by the focus that the click brought.
  if (AcceptsInput() && !activateOnFocus_) Activate();
}

void CPushButton::OnFocusIn() {
  const auto hold = KeepAlive();
  CCaptionButton::OnFocusIn();
  if (!activateOnFocus_) {
    ReportIfClickable(CONTROL_EVENT_FOCUS_IN, uint64_t{1});
  } else if (AcceptsInput()) {
    Activate();
  }
}

void CPushButton::OnFocusOut() {
  const auto hold = KeepAlive();
  Hovered = false;
  CCaptionButton::OnFocusOut();
  ReportHoverEnded();
  ReportIfClickable(CONTROL_EVENT_FOCUS_OUT, uint64_t{0});
}

void CPushButton::OnHoverChanged(const PointerEvent& event) {
  PassHoverToParent(event);
  if (!Hovered) {
    ReportHoverEnded();
  } else if (notifyHover_) {
    ReportIfClickable(CONTROL_EVENT_BUTTON_HOVER, uint64_t{0});
  }
}

void CPushButton::ReportHoverEnded() {
  if (notifyHover_) ReportIfClickable(CONTROL_EVENT_BUTTON_NOTIFY, uint64_t{1});
}

void CPushButton::Activate() {
  const auto hold = KeepAlive();
  if (callback_) {
    callback_->Invoke(callbackValue_);
  } else {
    OnActivated();
  }
  UpdateVisualState();
}

void CPushButton::OnActivated() {
  ReportHoverEnded();
  if (GetItem() != nullptr && (Element().GetFocusable() || selectWhenUnfocusable_)) {
    Report(CONTROL_EVENT_SELECT);
  }
}

void CPushButton::UpdateVisualState() {
  CControl::UpdateVisualState();
  const VisualState look = GetLook();
  ApplyBoxLook(look);
  ShowIcon(look);
  ChangeForeground(CaptionElement(),
                   IsOnlySelected() ? Style.ColorEntry10 : Style.TextColorFor(look));
}

}  // namespace qorv
