#include "engine/popups/text_entry_box.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/popups/ui_input_source.h"
#include "engine/popups/ui_popup_edit.h"
#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_console.h"
#include "engine/screen/text_format.h"
#include "engine/strings/hii_strings.h"
#include "platform/scope_exit.h"
#include "platform/text.h"

namespace qorv {
namespace {

// Around the labels and fields, and around a title that is wider than they are.
constexpr size_t kFieldsPadding = 12;
constexpr size_t kTitlePadding = 8;
constexpr size_t kLabelIndent = 6;
constexpr size_t kLabelGap = 2;
constexpr size_t kFrameSize = 2;

// One row of the box: "Label  [text    ]". Its position is that of the opening bracket.
class EntryField : public UiPopupEdit {
 public:
  EntryField(efi::HiiHandle strings, const PostTextEntryField& field)
      : label_(HiiText(strings, field.Prompt)) {
    UsePopupColors();
    maximum_ = field.MaximumLength;
    SetMasked(field.Masked != 0);
    // The caller's buffer is not trusted to be terminated.
    const std::u16string_view buffer(field.Text, maximum_);
    SetText(buffer.substr(0, std::ranges::find(buffer, u'\0') - buffer.begin()));
  }

  using UiPopupEdit::Edit;
  size_t LabelWidth() const { return TextWidth(label_); }

  Status Draw() override {
    const uint8_t outside = focused_ ? background_ | text_color::kWhite : Attribute();
    const uint8_t inside = focused_ ? kHighlightAttribute : Attribute();
    WriteScreenText(Less(column_, LabelWidth() + kLabelGap), row_, label_, outside);
    WriteScreenText(column_, row_, u"[", outside);
    FillScreenRect(column_ + 1, row_, maximum_, 1, inside);
    WriteScreenText(column_ + 1, row_, CutToWidth(ShownText(), maximum_), inside);
    WriteScreenText(column_ + 1 + maximum_, row_, u"]", outside);
    return Status::Success;
  }

  void PlaceCursor() const {
    SetConsoleAttribute(kHighlightAttribute);
    MoveConsoleCursor(column_ + 1 + Text().Length(), row_);
    ShowConsoleCursor(Text().Length() < maximum_);
  }

 private:
  std::u16string label_;
};

class TextEntryBox : public UiCaption {
 public:
  TextEntryBox(efi::HiiHandle strings, std::u16string title,
               std::span<const PostTextEntryField> fields, TextEntryValidator validator)
      : fields_(fields), validator_(validator) {
    UsePopupColors();
    size_t widestLabel = 0;
    size_t longestText = 0;
    for (const PostTextEntryField& field : fields) {
      edits_.push_back(std::make_unique<EntryField>(strings, field));
      widestLabel = std::max(widestLabel, edits_.back()->LabelWidth());
      longestText = std::max<size_t>(longestText, field.MaximumLength);
    }

    SetDimensions(widestLabel + longestText + kFieldsPadding, fields.size() + kFrameSize);
    fieldOffset_ = widestLabel + kLabelIndent;
    if (TextWidth(title) > width_) {
      width_ = TextWidth(title) + kTitlePadding;
      fieldOffset_ = (width_ - longestText - widestLabel - kLabelGap) / 2 + widestLabel;
    }
    title_ = std::move(title);
  }
  ~TextEntryBox() override { Hide(); }

  bool FitsScreen() const {
    return width_ + kFrameSize <= TextColumns && height_ + kFrameSize <= TextRows;
  }
  // None while the user is typing.
  std::optional<Status> Result() const { return result_; }
  const Secret& Text(size_t field) const { return edits_[field]->Text(); }

  Status Draw() override {
    RETURN_IF_ERROR(UiCaption::Draw());
    for (size_t i = 0; i < edits_.size(); ++i) {
      edits_[i]->SetPosition(column_ + fieldOffset_, row_ + 1 + i);
      IgnoreStatus(edits_[i]->SetFocus(i == current_));
      IgnoreStatus(edits_[i]->Draw());
    }
    FlushScreenBuffer();
    edits_[current_]->PlaceCursor();
    return Status::Success;
  }

  Status HandleAction(UiActionRecord& action) override {
    if (action.Type != UI_ACTION_KEY) return Status::Unsupported;
    const size_t last = edits_.size() - 1;
    switch (action.Code()) {
      case SETUP_ACTION_UP: current_ = Less(current_, 1); break;
      case SETUP_ACTION_ENTER:
        if (current_ == last) result_ = Status::Success;
        [[fallthrough]];
      case SETUP_ACTION_DOWN:
      case SETUP_ACTION_TAB: current_ = std::min(current_ + 1, last); break;
      case SETUP_ACTION_HOME: current_ = 0; break;
      case SETUP_ACTION_END: current_ = last; break;
      case SETUP_ACTION_ESCAPE: result_ = Status::Aborted; break;
      default:
        if (Admits(action.Key.UnicodeChar)) edits_[current_]->Edit(action);
    }
    return Status::Success;
  }

 private:
  bool Admits(char16_t character) const {
    if (character == 0 || character == efi::kCharBackspace) return true;
    switch (fields_[current_].Accepts) {
      case TextEntryClass::Digits: return IsDecimalDigit(character);
      case TextEntryClass::Letters: return IsAsciiLetter(character);
      case TextEntryClass::LettersAndDigits:
        return IsAsciiLetter(character) || IsDecimalDigit(character);
      case TextEntryClass::AskValidator:
        return validator_ == nullptr ||
               validator_(static_cast<uint16_t>(current_), character, Text(current_).CString());
      default: return true;
    }
  }

  std::span<const PostTextEntryField> fields_;
  TextEntryValidator validator_;
  std::vector<std::unique_ptr<EntryField>> edits_;
  size_t fieldOffset_ = 0;
  size_t current_ = 0;
  std::optional<Status> result_;
};

bool IsValid(const PostTextEntryField& field) {
  return field.Text != nullptr && field.MaximumLength != 0;
}

Status RunTextEntryLoop(TextEntryBox& box) {
  // Other boxes' timers have to run while the user types, whatever the caller's level.
  const efi::Tpl callerLevel = gBootServices->RaiseTpl(efi::Tpl::HighLevel);
  gBootServices->RestoreTpl(efi::Tpl::Application);
  const ScopeExit restoreLevel([&] { gBootServices->RaiseTpl(callerLevel); });

  const bool cursorWasVisible = IsConsoleCursorVisible();
  const Status status = RunPopup(box, [&] { return box.Result().has_value(); });
  box.Hide();
  ShowConsoleCursor(cursorWasVisible);
  return box.Result().value_or(status);
}

}  // namespace

Status RunTextEntryBox(efi::HiiHandle strings, StringId title, PostTextEntryField* fields,
                       uint16_t count, TextEntryValidator validator) {
  std::optional<std::u16string> titleText =
      strings != nullptr ? GetHiiString(strings, title) : std::nullopt;
  if (!titleText) return Status::Unsupported;
  if (fields == nullptr || count == 0 || !std::all_of(fields, fields + count, IsValid))
    return Status::InvalidParameter;

  TextEntryBox box(strings, std::move(*titleText), {fields, count}, validator);
  if (!box.FitsScreen()) return Status::Unsupported;
  RETURN_IF_ERROR(RunTextEntryLoop(box));
  for (size_t i = 0; i < count; ++i)
    CopyText({fields[i].Text, fields[i].MaximumLength + 1U}, box.Text(i).View());
  return Status::Success;
}

}  // namespace qorv
