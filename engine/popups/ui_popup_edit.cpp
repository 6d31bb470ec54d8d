#include "engine/popups/ui_popup_edit.h"

#include <algorithm>

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_console.h"
#include "engine/screen/text_format.h"
#include "engine/strings/hii_strings.h"
#include "forms/questions.h"
#include "platform/text.h"

namespace qorv {
namespace {

// The frame and one blank, on both sides.
constexpr size_t kPadding = 4;
constexpr size_t kScreenMargin = 10;

}  // namespace

Status UiPopupEdit::Initialize(const SetupControlRecord& record) {
  RETURN_IF_ERROR(UiCaption::Initialize(record));
  UsePopupColors();
  title_ = GetHiiString(record.Handle, GetQuestionPromptToken(record.Opcode));
  maximum_ = std::min(GetQuestionMaximum(record.Opcode), Secret::kCapacity);
  SetText(Secret(text_).View());

  const std::u16string title = title_.value_or(u"");
  width_ = std::min(std::max(TextWidth(title), maximum_) + kPadding, TextColumns - kScreenMargin);
  const size_t titleRows = std::max<size_t>(WrapTextLines(title, width_ - 3).size(), 1);
  height_ = titleRows + TextRowCount() + 1;
  return Status::Success;
}

void UiPopupEdit::SetText(std::u16string_view text) {
  savedText_ = text_ = Secret(text.substr(0, maximum_));
}

// A full text still leaves a cell for the cursor.
size_t UiPopupEdit::TextRowCount() const { return maximum_ / (width_ - 2) + 1; }

std::u16string UiPopupEdit::ShownText() const {
  return masked_ ? std::u16string(text_.Length(), u'*') : std::u16string(text_.View());
}

Status UiPopupEdit::Draw() {
  RETURN_IF_ERROR(UiCaption::Draw());
  const size_t lineWidth = width_ - 2;
  const size_t lastRow = row_ + height_ - 2;
  const std::u16string text = ShownText();

  // Lines break where they are full, so that the rows reserved always hold the longest text.
  size_t row = lastRow + 1 - TextRowCount();
  std::u16string_view rest = text;
  for (;; ++row) {
    const std::u16string_view line = CutToWidth(rest, lineWidth);
    WriteScreenText(column_ + 1, row, line, Attribute());
    if (row == lastRow || (line.size() == rest.size() && TextWidth(line) < lineWidth)) break;
    rest.remove_prefix(line.size());
  }

  FlushScreenBuffer();
  SetConsoleAttribute(Attribute());
  MoveConsoleCursor(column_ + 1 + std::min(TextWidth(rest), lineWidth - 1), row);
  ShowConsoleCursor(true);
  return Status::Success;
}

Status UiPopupEdit::HandleAction(UiActionRecord& action) {
  const SetupActionCode code = action.Code();
  if (action.Type == UI_ACTION_CLICK) {
    const bool outside =
        !Contains(action.Click) && (code == SETUP_ACTION_CLICK || code == SETUP_ACTION_ENTER);
    if (!outside && code != SETUP_ACTION_ESCAPE && code != SETUP_ACTION_ENTER)
      return Status::Unsupported;
    outside || code == SETUP_ACTION_ESCAPE ? Cancel() : Accept();
    return Draw();
  }
  if (action.Type != UI_ACTION_KEY) return Status::Unsupported;

  if (code == SETUP_ACTION_ENTER) {
    Accept();
  } else if (code == SETUP_ACTION_ESCAPE) {
    Cancel();
  } else {
    Edit(action);
  }
  return Draw();
}

void UiPopupEdit::Edit(const UiActionRecord& action) {
  switch (action.Code()) {
    case SETUP_ACTION_LEFT:
    case SETUP_ACTION_RIGHT:
    case SETUP_ACTION_UP:
    case SETUP_ACTION_DOWN:
    case SETUP_ACTION_TAB: return;
    case SETUP_ACTION_BACKSPACE: return text_.RemoveLast();
    default: break;
  }

  const SetupKeyRecord& key = action.Key;
  if (key.IsEmpty() || (key.UnicodeChar == 0 && key.IsLockKey())) return;
  const bool typeable = masked_ ? IsPrintableAscii(key.UnicodeChar) : key.UnicodeChar >= u' ';
  if (typeable && text_.Length() < maximum_) {
    text_.Append(key.UnicodeChar);
  } else {
    CallHook(HOOK_INPUT_REJECTED);
  }
}

void UiPopupEdit::Accept() {
  savedText_ = text_;
  Report({.VariableIndex = record_.VariableIndex,
          .Offset = GetQuestionVarOffset(record_.Opcode),
          .Width = GetQuestionWidth(record_.Opcode),
          .Value = BytesOfRange(std::span(text_.CString(), text_.Length() + 1))});
}

void UiPopupEdit::Cancel() {
  text_ = savedText_;
  ReportCancelled();
}

}  // namespace qorv
