#include "gui/controls/widgets/picture_button.h"

namespace qorv {

void CPictureButton::OnClick(const PointerEvent&) {
  if (AcceptsInput()) Activate();
}

void CPictureButton::Activate() {
  const auto hold = KeepAlive();
  ReportIfClickable(CONTROL_EVENT_SELECT);
  UpdateVisualState();
}

void CPictureButton::UpdateVisualState() {
  const VisualState state = GetVisualState();
  IndexedImage image = Style.SlotFor(VisualState::Normal);
  if (state != VisualState::Normal && state != VisualState::Grayed) {
    if (Hovered && !Style.HasImageFor(VisualState::Hovered)) return;
    image.Index = Style.SlotFor(VisualState::Focused).Index;
  }
  image.ShowOn(ImageElement());
}

void CCrossFadeButton::OnClick(const PointerEvent&) {
  if (AcceptsInput() && GetItem() != nullptr) Report(CONTROL_EVENT_SELECT);
}

void CCrossFadeButton::OnAttributesTaken() {
  Style.SlotFor(VisualState::Normal).ShowOn(ImageElement());
}

}  // namespace qorv
