/*
 * Shows the time, the date and the weekday in three text views beside a small button. Each tick of
 * the timer goes through ticker_ to OnClockTimer, which reads the clock, fills the views and
 * places them again, because their widths depend on the new texts. New attributes and a new state
 * call it too, without waiting for a tick. A click on the button or on the display ends in
 * Activate.
 */
#include "gui/controls/widgets/clock_display.h"

#include <algorithm>

#include "generated/image_ids.h"
#include "gui/controls/widgets/parts.h"
#include "gui/controls/widgets/upcalls.h"
#include "gui/runtime/scale.h"
#include "platform/calendar.h"
#include "platform/services.h"
#include "platform/weekday_name.h"

namespace qorv {
namespace {

// Design pixels.
constexpr int kTimeTextSize = 32;
constexpr int kDateTextSize = 12;
constexpr int kDateWidth = 70;
constexpr int kDateHeight = 15;
constexpr int kDateDrop = 4;
constexpr int kTimeWidth = 82;
constexpr int kTimeHeight = 36;
constexpr int kTimeRise = 2;
constexpr int kButtonSize = 18;

// `middle` is the y of the text's middle. The view is never narrower than its text.
void PlaceText(CTextView& view, int x, int middle, int width, int height) {
  SetElementSize(*view.GetElement(), std::max(ScaleX(width), TextWidthOf(view)), ScaleY(height));
  MoveTo(*view.GetElement(), {ScaleX(x), middle - ScaleY(height) / 2});
}

IndexedImage& ImageOf(CPushButton& button, VisualState state) {
  return button.Style.ImageSlot[static_cast<size_t>(state)];
}

}  // namespace

CClockDisplay::CClockDisplay(CElement& parent)
    : CLeafControl(parent),
      time_(AddOneLineTextView(InnerElement(), kTimeTextSize, kit::kWhite)),
      date_(AddOneLineTextView(InnerElement(), kDateTextSize, kit::kWhite)),
      weekday_(AddOneLineTextView(InnerElement(), kDateTextSize, kit::kWhite)),
      button_(CreateWidget<CPushButton>(InnerElement())) {
  Style.TextColor = kit::kWhite;
  Element().SetFocusable(true);

  ImageOf(button_, VisualState::Normal).Index = ImageId::ClockSettings;
  ImageOf(button_, VisualState::Hovered).Index = ImageId::ClockSettingsHot;
  // The focus stays with the display, whose OnKey() handles Enter.
  button_.SetFocusable(false);
  button_.SetCallback(MakeControlCallback(*this, [this](uint32_t) { Activate(); }));
  // ScaleY for both sides keeps the button square where the two scales differ.
  SetElementSize(*button_.GetElement(), ScaleY(kButtonSize), ScaleY(kButtonSize));
  MoveTo(*button_.GetElement(), {ScaleX(kDateWidth + kTimeWidth), 0});

  // Comes last, as a tick uses the views. timer_ is declared after ticker_ and so is destroyed
  // before it.
  timer_.Start(ticker_, CTimerService::kTicksPerSecond);
}

// The first two of the extra images are both the button's normal one; the one given last holds.
void CClockDisplay::TakeAttribute(const ControlAttribute& attribute) {
  const auto giveImage = [this](size_t extraSlot, VisualState state) {
    const IndexedImage& image = Style.ImageSlot[ControlStyle::kFirstExtraSlot + extraSlot];
    // Read from Style, so the attribute must have been stored there before this call. An image
    // that is not set leaves the button's default.
    if (image.IsSet()) ImageOf(button_, state) = image;
  };
  using enum ControlAttributeId;
  switch (attribute.Id) {
    case ImageSetSlot5:
    case ImageSlot5: giveImage(0, VisualState::Normal); break;
    case ImageSetSlot6:
    case ImageSlot6: giveImage(1, VisualState::Normal); break;
    case ImageSetSlot7:
    case ImageSlot7: giveImage(2, VisualState::Hovered); break;
    default: break;
  }
}

void CClockDisplay::OnAttributesTaken() {
  // The fonts come first, since OnClockTimer() measures the texts.
  for (CTextView* view : {&time_, &date_, &weekday_}) view->FontGuid = Style.FontGuid;
  button_.UpdateVisualState();
  OnClockTimer();
}

void CClockDisplay::ArrangeParts() {
  const int height = Element().GetHeight();
  // At a height of 40 and a scale of 1, the middles lie at 14, 30 and 18, which puts the tops at
  // 7, 23 and 0.
  PlaceText(date_, 0, height / 4 + ScaleY(kDateDrop), kDateWidth, kDateHeight);
  PlaceText(weekday_, 0, height / 4 + height / 2, kDateWidth, kDateHeight);
  PlaceText(time_, kDateWidth, height / 2 - ScaleY(kTimeRise), kTimeWidth, kTimeHeight);
}

void CClockDisplay::OnClockTimer() {
  efi::Time now{};
  // Without an element or a reading of the clock, the last texts stay.
  if (GetElement() == nullptr || Failed(gRuntimeServices->GetTime(&now, nullptr))) return;
  ShowText(date_, FormatItemValue(now, ValueKind::Date).value_or(u""));
  ShowText(time_, FormatTimeValue(now, ValueKind::ShortTime));
  ShowText(weekday_, TranslatedCaption(WeekdayName(now)));
  ArrangeParts();
}

void CClockDisplay::OnClick(const PointerEvent&) {
  if (AcceptsInput()) Activate();
}

void CClockDisplay::SetState(ControlState state) {
  CLeafControl::SetState(state);
  button_.SetState(state);
  OnClockTimer();  // The weekday follows a change of language at once.
}

void CClockDisplay::UpdateVisualState() {
  // Hovering outranks the other states, even Grayed.
  const VisualState look = Hovered ? VisualState::Hovered : GetVisualState();
  for (CTextView* view : {&time_, &date_, &weekday_}) ApplyTextColor(*view->GetElement(), look);
}

}  // namespace qorv
