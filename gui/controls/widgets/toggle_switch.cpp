#include "gui/controls/widgets/toggle_switch.h"

#include <algorithm>

#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "gui/controls/widgets/parts.h"
#include "gui/controls/widgets/upcalls.h"

namespace qorv {
namespace {

using Id = ControlAttributeId;

constexpr int kLabelTextSize = 14;
constexpr kit::Color kLabelColor = 0xFF1CECFE;

// On, then off, in the order of VisualState.
constexpr ImageAttributes kSwitchImages[] = {
    {Id::OnFile, Id::OnSet, Id::OnImage, ImageId::SwitchOn},
    {Id::OffFile, Id::OffSet, Id::OffImage, ImageId::SwitchOff},
    {Id::OnFileFocused, Id::OnSetFocused, Id::OnImageFocused, ImageId::SwitchOnFocused},
    {Id::OffFileFocused, Id::OffSetFocused, Id::OffImageFocused, ImageId::SwitchOffFocused},
    {Id::OnFileGrayed, Id::OnSetGrayed, Id::OnImageGrayed, ImageId::SwitchOnGrayed},
    {Id::OffFileGrayed, Id::OffSetGrayed, Id::OffImageGrayed, ImageId::SwitchOffGrayed},
    {Id::OnFileHover, Id::OnSetHover, Id::OnImageHover, ImageId::SwitchOnHovered},
    {Id::OffFileHover, Id::OffSetHover, Id::OffImageHover, ImageId::SwitchOffHovered},
    {Id::OnFileHoverFocused, Id::OnSetHoverFocused, Id::OnImageHoverFocused,
     ImageId::SwitchOnFocused},
    {Id::OffFileHoverFocused, Id::OffSetHoverFocused, Id::OffImageHoverFocused,
     ImageId::SwitchOffFocused},
};

constexpr size_t SwitchImageIndex(VisualState state, bool on) {
  return 2 * static_cast<size_t>(state) + (on ? 0 : 1);
}

}  // namespace

CToggleSwitch::CToggleSwitch(CElement& parent)
    : CLeafControl(parent),
      switch_(InnerElement().CreateChild()),
      onView_(AddOneLineTextView(switch_, kLabelTextSize, kLabelColor)),
      offView_(AddOneLineTextView(switch_, kLabelTextSize, kLabelColor)) {
  onView_.HAlign = offView_.HAlign = Alignment::Center;
}

void CToggleSwitch::OnClick(const PointerEvent& event) {
  const int middle = Element().GetWidth() / 2;
  if (AcceptsInput() && (on_ ? event.X > middle : event.X < middle)) Activate();
}

void CToggleSwitch::ReportValue(bool on) {
  if (Element().GetFocusable()) Report(CONTROL_EVENT_SELECT, uint64_t{on});
}

void CToggleSwitch::OnHoverChanged(const PointerEvent&) {
  if (Hovered) {
    ReportIfClickable(CONTROL_EVENT_BUTTON_HOVER, uint64_t{0});
  } else {
    ReportIfClickable(CONTROL_EVENT_BUTTON_NOTIFY, uint64_t{1});
  }
}

void CToggleSwitch::SetData(ControlData data) {
  CControl::SetData(std::move(data));
  if (const auto* value = std::get_if<uint64_t>(&GetData())) {
    on_ = ReadValueByKind(*value, ValueKind::Uint8) != 0;
    ShowLabels();
    ShowSwitchImage();
  }
}

void CToggleSwitch::TakeAttribute(const ControlAttribute& attribute) {
  if (attribute.Id == Id::ToggleTextMode) textMode_ = attribute.AsEnum<ToggleTextMode>();
  for (size_t i = 0; i < images_.size(); ++i) {
    kSwitchImages[i].Take(attribute, images_[i].File, images_[i].Image);
  }
}

void CToggleSwitch::ShowLabels() {
  const bool fan = textMode_ == ToggleTextMode::PwmDc;
  ShowText(onView_, fan ? u"PWM" : TranslatedCaption(StringId::SwitchOn));
  ShowText(offView_, fan ? u"DC" : TranslatedCaption(StringId::SwitchOff));
}

void CToggleSwitch::OnAttributesTaken() {
  ShowLabels();
  onView_.GetElement()->SetVisible(textMode_ != ToggleTextMode::None);
  offView_.GetElement()->SetVisible(textMode_ != ToggleTextMode::None);
  UpdateVisualState();
}

void CToggleSwitch::ArrangeParts() {
  MatchSize(switch_, InnerElement());
  const int half = switch_.GetWidth() / 2;
  SetElementSize(*onView_.GetElement(), half, switch_.GetHeight());
  SetElementSize(*offView_.GetElement(), half, switch_.GetHeight());
  MoveTo(*offView_.GetElement(), {half, 0});
}

void CToggleSwitch::UpdateVisualState() {
  ShowSwitchImage();
  ApplyTextColor(*onView_.GetElement(), GetVisualState());
  ApplyTextColor(*offView_.GetElement(), GetVisualState());
}

void CToggleSwitch::ShowSwitchImage() {
  size_t index = SwitchImageIndex(GetVisualState(), on_);
  if (std::ranges::none_of(images_, &ImageSource::IsSet)) {
    IndexedImage{.Index = kSwitchImages[index].Default}.ShowOn(switch_);
    return;
  }
  // Keeping the image of the look before could show the wrong side of the switch.
  if (!images_[index].IsSet()) index = SwitchImageIndex(VisualState::Normal, on_);
  images_[index].ShowOn(switch_);
}

}  // namespace qorv
