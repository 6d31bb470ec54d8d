#include "engine/popups/ui_message_box.h"

#include <algorithm>

#include "engine/popups/ui_input_source.h"
#include "engine/post/post_state.h"
#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_format.h"
#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "platform/format.h"

namespace qorv {
namespace {

using namespace text_color;

constexpr size_t kWidestBox = 45;
constexpr size_t kWidestLabel = 10;
// The frame and one blank, on both sides.
constexpr size_t kPadding = 4;
// The separator and the row of the buttons or the bar.
constexpr size_t kLowerPartRows = 2;
constexpr size_t kFull = 100;
// A type's high nibble aligns the message.
constexpr int kAlignmentShift = 4;

uint8_t AttributeOf(MessageBoxKind kind) {
  switch (kind) {
    case MessageBoxKind::Light: return kBlue | kOnGrey;
    case MessageBoxKind::Green: return kWhite | kOnGreen;
    case MessageBoxKind::Warning:
    case MessageBoxKind::Error: return kWhite | kOnRed;
    case MessageBoxKind::Grey:
    case MessageBoxKind::Neutral: return kWhite | kOnGrey;
    default: return kWhite | kOnBlue;
  }
}

std::vector<StringId> LabelsOf(MessageBoxType type, std::span<const StringId> custom) {
  switch (ButtonsOf(type)) {
    case MessageBoxType::NoButtons:
    case MessageBoxType::Progress: return {};
    case MessageBoxType::OkCancel: return {StringId::Ok, StringId::Cancel};
    case MessageBoxType::YesNo: return {StringId::Yes, StringId::No};
    case MessageBoxType::CustomButtons: return {custom.begin(), custom.end()};
    default: return {StringId::Ok};
  }
}

// The number of cells whose steps add up to about 100 % in whole percents.
size_t EvenCellCount(size_t room) {
  size_t cells = std::clamp<size_t>(room, 1, kFull);
  while (kFull % cells != 0 && (kFull - 1) % cells != 0 && (kFull - 2) % cells != 0) --cells;
  return cells;
}

}  // namespace

UiMessageBox::UiMessageBox(const PopupTextRecord& texts, MessageBoxType type,
                           MessageBoxOptions options)
    : type_(type), bottomText_(std::move(options.BottomText)) {
  const efi::HiiHandle strings = texts.Handle != nullptr ? texts.Handle : gSetupHiiHandle;
  if (texts.Title != kNoString) title_ = GetHiiString(strings, texts.Title).value_or(u" ");
  const std::u16string message = HiiText(strings, texts.Message);
  foreground_ = AttributeOf(options.Kind) & kForegroundMask;
  background_ = AttributeOf(options.Kind) & kBackgroundMask;

  size_t widestLabel = 0;
  for (const StringId label : LabelsOf(type, options.Buttons)) {
    buttons_.push_back(SetupText(label));
    widestLabel = std::max(widestLabel, TextWidth(buttons_.back()));
  }
  // A short message must not squeeze the buttons into each other.
  const size_t buttonsWidth = (buttons_.size() + 1) * (std::min(widestLabel, kWidestLabel) + 2);
  width_ = std::max({WidestLine(message) + kPadding, TextWidth(title_.value_or(u"")) + kPadding,
                     bottomText_ ? TextWidth(*bottomText_) + 2 * kPadding : 0, buttonsWidth});
  width_ = std::min(width_, kWidestBox);

  SetMessage(message);
  height_ =
      std::min(lines_.size() + kPadding + (HasLowerPart() ? kLowerPartRows : 0), TextRows - 1);

  if (gBootFlowState == BOOT_FLOW_STATE_BOOTING) {
    ClearGraphicsScreen();
    ClearScreenBuffer();
  }
}

void UiMessageBox::SetMessage(std::u16string_view message) {
  lines_ = WrapTextLines(message, width_ - 2);
}

void UiMessageBox::SetPercent(uint64_t percent) { percent_ = std::min(percent, kFull); }

Status UiMessageBox::Draw() {
  RETURN_IF_ERROR(UiCaption::Draw());

  const auto alignment = static_cast<TextAlignment>(ToUnderlying(type_) >> kAlignmentShift);
  const size_t room = Less(height_, kPadding - 1 + (HasLowerPart() ? kLowerPartRows : 0));
  for (size_t i = 0; i < std::min(lines_.size(), room); ++i) {
    WriteScreenTextAligned(column_ + 1, column_ + width_ - 1, row_ + 2 + i, alignment, lines_[i],
                           Attribute());
  }

  if (HasLowerPart()) LayoutMessageBoxText();
  if (bottomText_ && buttons_.empty()) {
    DrawCentered(
        row_ + height_ - 1,
        u' ' + Abbreviate(*bottomText_, width_ - kPadding, Less(width_, kPadding + 3)) + u' ');
  }
  FlushScreenBuffer();
  return Status::Success;
}

void UiMessageBox::LayoutMessageBoxText() const {
  DrawBoxSeparator(column_, row_ + height_ - 3, width_);
  ButtonsOf(type_) == MessageBoxType::Progress ? DrawProgress() : DrawButtons();
}

void UiMessageBox::DrawCentered(size_t row, std::u16string_view text) const {
  WriteScreenTextAligned(column_, column_ + width_, row, TextAlignment::Center, text, Attribute());
}

size_t UiMessageBox::ButtonColumn(size_t button) const {
  if (buttons_.size() == 1)
    return column_ + std::min(width_ / 2, Less(width_ - 1, TextWidth(buttons_.front())));
  return column_ + std::max<size_t>(Less((button + 1) * (width_ / 3), 2), 1);
}

void UiMessageBox::DrawButtons() const {
  const size_t row = row_ + height_ - 2;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const uint8_t attribute = i == selected_ ? kHighlightAttribute : Attribute();
    if (ButtonsOf(type_) != MessageBoxType::CustomButtons) {
      WriteScreenText(ButtonColumn(i), row, CutToWidth(buttons_[i], kWidestLabel), attribute);
      continue;
    }
    const size_t slot = width_ / buttons_.size();
    const size_t left = std::max(i * slot, size_t{1});
    const size_t right = std::min((i + 1) * slot, width_ - 1);
    WriteScreenTextAligned(column_ + left, column_ + right, row, TextAlignment::Center, buttons_[i],
                           attribute);
  }
}

void UiMessageBox::DrawProgress() const {
  DrawCentered(row_ + height_ - 3, Format(u"%u%%", percent_));
  const size_t room = width_ - 2;
  const size_t cells =
      percent_ == kFull ? room : std::min(percent_ / (kFull / EvenCellCount(room)), room - 1);
  WriteScreenText(column_ + 1, row_ + height_ - 2, std::u16string(cells, glyph::kFullBlock),
                  background_ | kCyan);
}

Status UiMessageBox::HandleAction(UiActionRecord& action) {
  if (action.Type != UI_ACTION_KEY) return Status::Unsupported;
  switch (action.Code()) {
    case SETUP_ACTION_LEFT:
      if (selected_ != 0) --selected_;
      return Draw();
    case SETUP_ACTION_RIGHT:
      if (selected_ + 1U < buttons_.size()) ++selected_;
      return Draw();
    case SETUP_ACTION_ENTER:
      if (HasLowerPart()) Choose(selected_);
      return Status::Success;
    case SETUP_ACTION_ESCAPE: Choose(kChoiceNo); return Status::Success;
    default: return Status::Unsupported;
  }
}

void UiMessageBox::Choose(uint8_t button) {
  choice_ = button;
  Report({.Index = button});
}

Status RunUiMessageBox(UiMessageBox& box) {
  return RunPopup(box, [&] { return box.Choice().has_value(); });
}

uint8_t ShowUiMessageBox(const PopupTextRecord& texts, MessageBoxType type) {
  if (ButtonsOf(type) == MessageBoxType::CustomButtons) return kNoChoice;
  UiMessageBox box(texts, type);
  IgnoreStatus(RunUiMessageBox(box));
  return box.Choice().value_or(kNoChoice);
}

}  // namespace qorv
