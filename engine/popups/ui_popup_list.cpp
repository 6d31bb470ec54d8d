#include "engine/popups/ui_popup_list.h"

#include <algorithm>

#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_format.h"
#include "engine/strings/hii_strings.h"
#include "forms/options.h"
#include "forms/questions.h"

namespace qorv {
namespace {

// The frame and one blank, on both sides.
constexpr size_t kPadding = 4;
constexpr size_t kTitlePadding = 7;
// What the longest entry, the longest title and the tallest list leave free of the screen.
constexpr size_t kEntryMargin = 6;
constexpr size_t kTitleMargin = 9;
constexpr size_t kFreeRows = 10;

}  // namespace

Status UiPopupList::Initialize(const SetupControlRecord& record) {
  RETURN_IF_ERROR(UiCaption::Initialize(record));
  title_ = GetHiiString(record.Handle, GetQuestionPromptToken(record.Opcode));
  const ControlOptions options = GetControlOptions(record);
  std::vector<StringId> texts;
  texts.reserve(options.Options.size());
  for (const ControlOption& option : options.Options) texts.push_back(option.Text);
  SetOptions(options.Handle, texts);
  return Status::Success;
}

void UiPopupList::SetOptions(efi::HiiHandle strings, std::span<const StringId> options) {
  strings_ = strings;
  items_.clear();
  for (const StringId text : options) items_.push_back({.Text = text});
  FitToScreen();
}

void UiPopupList::SetItems(UiPopupListDescriptor descriptor) {
  isMenu_ = true;
  strings_ = descriptor.Strings;
  items_ = std::move(descriptor.Items);
  title_ = descriptor.Title != kNoString ? GetHiiString(strings_, descriptor.Title) : std::nullopt;
  textBelow_ = descriptor.Help != kNoString ? HiiText(strings_, descriptor.Help) : u"";
  FitToScreen();
}

void UiPopupList::FitToScreen() {
  Hide();
  UsePopupColors();
  shown_ = static_cast<size_t>(std::ranges::count_if(items_, &UiPopupListItem::IsShown));
  height_ = std::max<size_t>(std::min(shown_ + 2, Less(TextRows, kFreeRows)), 3);

  size_t width = 0;
  for (size_t i = 0; i < shown_; ++i)
    width = std::max(width, TextWidth(HiiText(strings_, items_[i].Text)));
  if (title_)
    width = std::max(width,
                     std::min(TextWidth(*title_), Less(TextColumns, kTitleMargin)) + kTitlePadding);
  if (textBelow_ && !textBelow_->empty())
    width = std::max(width, WidestLine(*textBelow_) + kPadding);
  width_ = std::min(width, Less(TextColumns, kEntryMargin)) + kPadding + (HasScrollBar() ? 1 : 0);
  firstVisible_ = 0;
  Select(0);
}

bool UiPopupList::IsSelectable(size_t index) const {
  if (index >= shown_) return false;
  return !isMenu_ || (items_[index].Text != UiPopupListItem::kSeparator &&
                      items_[index].State == MenuItemState::Normal);
}

void UiPopupList::Select(size_t index) {
  selected_ = index < shown_ ? index : 0;
  if (!IsSelectable(selected_)) MoveSelection(Step::Forward);
}

void UiPopupList::MoveSelection(Step step) {
  for (size_t distance = 1; distance < shown_; ++distance) {
    const size_t index =
        (step == Step::Forward ? selected_ + distance : selected_ + shown_ - distance) % shown_;
    if (!IsSelectable(index)) continue;
    selected_ = index;
    return;
  }
}

Status UiPopupList::HandleAction(UiActionRecord& action) {
  if (action.Type != UI_ACTION_KEY) return Status::Unsupported;
  const SetupActionCode code = action.Code();
  const size_t page = VisibleCount() - 1;
  if (code == SETUP_ACTION_UP || code == SETUP_ACTION_DOWN) {
    MoveSelection(code == SETUP_ACTION_UP ? Step::Back : Step::Forward);
  } else if (code == SETUP_ACTION_ENTER) {
    if (IsSelectable(selected_)) Report({.Index = static_cast<uint16_t>(selected_)});
  } else if (code == SETUP_ACTION_ESCAPE) {
    ReportCancelled();
  } else if (isMenu_) {
    return ChooseByHotKey(action.Key);
  } else if (code == SETUP_ACTION_PAGE_UP) {
    selected_ = Less(selected_, page);
  } else if (code == SETUP_ACTION_PAGE_DOWN) {
    selected_ = std::min(selected_ + page, Less(shown_, 1));
  } else {
    return Status::Unsupported;
  }
  return Status::Success;
}

Status UiPopupList::ChooseByHotKey(const SetupKeyRecord& key) {
  for (size_t distance = 0; distance < items_.size(); ++distance) {
    const size_t index = (selected_ + distance) % items_.size();
    const UiPopupListItem& item = items_[index];
    const bool usable = item.State == MenuItemState::Normal || item.State == MenuItemState::Hidden;
    if (!usable || item.HotKey == PostKey{} || !KeyMatches(key, item.HotKey)) continue;

    if (item.IsShown()) selected_ = index;
    Report({.Index = static_cast<uint16_t>(index)});
    return Status::Success;
  }
  return Status::Unsupported;
}

Status UiPopupList::Draw() {
  RETURN_IF_ERROR(UiCaption::Draw());
  firstVisible_ = std::clamp(firstVisible_, Less(selected_ + 1, VisibleCount()), selected_);
  for (size_t i = firstVisible_; i < std::min(firstVisible_ + VisibleCount(), shown_); ++i)
    DrawEntry(i);
  if (HasScrollBar()) DrawScrollBar();
  return Status::Success;
}

void UiPopupList::DrawEntry(size_t index) const {
  const UiPopupListItem& item = items_[index];
  const size_t row = row_ + 1 + index - firstVisible_;
  if (isMenu_ && item.Text == UiPopupListItem::kSeparator) {
    DrawBoxSeparator(column_, row, width_);
    if (HasScrollBar())
      WriteScreenText(column_ + width_ - 1, row, {&glyph::kVertical, 1}, kKeepAttribute);
    return;
  }

  uint8_t attribute = index == selected_ ? kHighlightAttribute : Attribute();
  if (item.State == MenuItemState::Disabled) attribute = background_ | text_color::kLightGrey;
  const size_t room = Less(width_, kPadding + (HasScrollBar() ? 1 : 0));
  WriteScreenText(column_ + 2, row, CutToWidth(HiiText(strings_, item.Text), room), attribute);
}

void UiPopupList::DrawScrollBar() const {
  const size_t rows = VisibleCount();
  const size_t track = Less(rows, 2);
  const size_t thumbFirst = 1 + firstVisible_ * track / shown_;
  const size_t thumbLast = 1 + (firstVisible_ + rows - 1) * track / shown_;
  for (size_t i = 0; i < rows; ++i) {
    char16_t mark = thumbFirst <= i && i <= thumbLast ? glyph::kFullBlock : glyph::kLightShade;
    if (i == 0) mark = glyph::kUpTriangle;
    if (i + 1 == rows) mark = glyph::kDownTriangle;
    WriteScreenText(column_ + width_ - 2, row_ + 1 + i, {&mark, 1}, Attribute());
  }
}

}  // namespace qorv
