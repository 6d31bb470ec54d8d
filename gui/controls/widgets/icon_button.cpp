#include "gui/controls/widgets/icon_button.h"

#include "gui/controls/widgets/parts.h"
#include "gui/runtime/scale.h"

namespace qorv {
namespace {

// Design pixels. They follow the text's scale, which keeps the icon square.
constexpr int kActionIconSize = 10;
constexpr int kActionIconMargin = 5;
constexpr int kClickZoneWidth = 23;

constexpr uint8_t kSelectedAlpha = 100;

}  // namespace

CIconButton::CIconButton(CElement& parent)
    : CCaptionButton(parent), actionIcon_(InnerElement().CreateChild()) {
  SetElementSize(actionIcon_, ScaleY(kActionIconSize), ScaleY(kActionIconSize));
}

void CIconButton::TakeAttribute(const ControlAttribute& attribute) {
  switch (attribute.Id) {
    case ControlAttributeId::ButtonActionIcon: actionImage_ = attribute.AsImage(); break;
    case ControlAttributeId::ButtonActionIconHot: actionImageHot_ = attribute.AsImage(); break;
    default: CCaptionButton::TakeAttribute(attribute);
  }
}

void CIconButton::ArrangeParts() {
  CCaptionButton::ArrangeParts();
  const CElement& inner = InnerElement();
  MoveTo(actionIcon_, {inner.GetWidth() - ScaleY(kActionIconMargin) - actionIcon_.GetWidth(),
                       CenteredIn(inner.GetHeight(), actionIcon_.GetHeight())});
}

bool CIconButton::IsInClickZone(const PointerEvent& event) const {
  const int right = InnerElement().GetWidth();
  return event.X > right - ScaleY(kClickZoneWidth) && event.X <= right && event.Y >= 1 &&
         event.Y <= InnerElement().GetHeight();
}

bool CIconButton::IsOverActionIcon(const PointerEvent& event) const {
  const int x = event.X - actionIcon_.GetX();
  const int y = event.Y - actionIcon_.GetY();
  return x > 0 && x <= actionIcon_.GetWidth() && y > 0 &&
         y <= actionIcon_.GetHeight() + ScaleY(kActionIconMargin);
}

void CIconButton::OnClick(const PointerEvent& event) {
  if (AcceptsInput() && IsInClickZone(event)) {
    ReportIfClickable(CONTROL_EVENT_SELECT, kIconButtonAction);
  }
}

void CIconButton::OnAuxButton(const PointerEvent& event) {
  if (!AcceptsInput()) return;
  if (IsInClickZone(event)) return UpdateVisualState();
  Activate();
}

void CIconButton::Activate() {
  const auto hold = KeepAlive();
  FireActivate();
  UpdateVisualState();
}

void CIconButton::OnPointerHover(const PointerEvent& event) {
  if (!AcceptsInput()) return;
  const bool wasOver = std::exchange(overActionIcon_, IsOverActionIcon(event));
  if (wasOver != overActionIcon_) UpdateActionIcon();
  CCaptionButton::OnPointerHover(event);
}

void CIconButton::OnPointerLeave(const PointerEvent& event) {
  overActionIcon_ = false;
  CCaptionButton::OnPointerLeave(event);
}

void CIconButton::OnFocusOut() {
  overActionIcon_ = false;
  CCaptionButton::OnFocusOut();
}

bool CIconButton::OnKey(SetupActionCode action) {
  if (action == SETUP_ACTION_ENTER) return true;
  switch (GetKeyScanCode()) {
    case efi::ScanCode::F4: Activate(); return true;
    case efi::ScanCode::Delete:
      ReportIfClickable(CONTROL_EVENT_SELECT, kIconButtonAction);
      return true;
    default: return CControl::OnKey(action);
  }
}

void CIconButton::UpdateVisualState() {
  const VisualState look = GetLook();
  ApplyBoxLook(look);
  ApplyTextColor(CaptionElement(), look);
  ShowIcon(look == VisualState::HoveredFocused ? VisualState::Hovered : look);
  UpdateActionIcon();

  const uint8_t alpha = IsOnlySelected() ? kSelectedAlpha : kit::kOpaque;
  if (CaptionBox().GetAlpha() != alpha) CaptionBox().SetAlpha(alpha);
}

void CIconButton::UpdateActionIcon() {
  const bool hasIcon = actionImage_ != ImageId{} && actionImageHot_ != ImageId{};
  if (!hasIcon || !Hovered) return HideImage(actionIcon_);
  const IndexedImage image{IconFor(VisualState::Hovered).Set,
                           overActionIcon_ ? actionImageHot_ : actionImage_};
  image.ShowOn(actionIcon_);
}

}  // namespace qorv
