#include "engine/textui/ui_text_entry_controls.h"

#include <algorithm>
#include <array>

#include "engine/popups/ui_input_source.h"
#include "engine/popups/ui_popup_edit.h"
#include "engine/screen/text_console.h"
#include "engine/security/drive_security.h"
#include "engine/security/passwords.h"
#include "engine/session/popup_texts.h"
#include "engine/strings/hii_strings.h"
#include "forms/callbacks.h"
#include "forms/questions.h"
#include "generated/setup_layout.h"
#include "platform/text.h"

namespace qorv {

namespace {

// True when the user accepts the text.
bool RunUiPopupEdit(UiPopupEdit& popup) {
  const bool cursorWasVisible = IsConsoleCursorVisible();
  std::optional<bool> accepted;
  popup.SetCallback([&](const UiReport* report) { accepted = report != nullptr; });
  IgnoreStatus(RunPopup(popup, [&] { return accepted.has_value(); }));
  popup.SetCallback({});
  popup.Hide();
  ShowConsoleCursor(cursorWasVisible);
  return accepted.value_or(false);
}

// Tells the user when it has not.
bool HasAllowedLength(const Secret& text, const efi::IfrOpHeader* question) {
  if (text.Length() >= GetQuestionMinimum(question) &&
      text.Length() <= GetQuestionMaximum(question))
    return true;
  ShowUiMessageBox(kInvalidRangePopup, MessageBoxType::Ok);
  return false;
}

bool RefusePassword() {
  ShowUiMessageBox(kInvalidPasswordPopup, MessageBoxType::Ok);
  return false;
}

}  // namespace

Status UiPasswordControl::HandleAction(UiActionRecord& action) {
  if (CodeOf(action) != SETUP_ACTION_ENTER || IsReadOnly()) return Status::Unsupported;
  Edit();
  return Status::Success;
}

void UiPasswordControl::Edit() {
  if (!UserKnowsPresentPassword()) return;
  const std::optional<Secret> password = AskNewPassword();
  if (!password || (!password->Empty() && !HasAllowedLength(*password, record_.Opcode))) return;
  if ((!password->Empty() || IsDrivePassword()) && !IsConfirmed(*password)) return;
  SavePasswordForCallback(record_, password->View());
  SaveControlValueForCallback(&record_);
  ReportValue(BytesOfRange(password->View()));
  RefreshIdeSecurityConfig();
  IgnoreStatus(NotifyDriver());
}

bool UiPasswordControl::IsDrivePassword() const {
  return VariableId(record_.VariableIndex) == VariableIndex::IdeSecDev;
}

bool UiPasswordControl::UserKnowsPresentPassword() const {
  const bool driveHasOne = Succeeded(ValidateIdePasswordControl(record_));
  if (!driveHasOne && !IsPasswordControlSet(record_)) return true;
  const std::optional<Secret> typed = Ask(StringId::EnterCurrentPassword);
  if (!typed) return false;
  const bool right = driveHasOne ? Succeeded(ValidateIdePasswordControl(record_, typed->View()))
                                 : CheckPasswordControl(record_, *typed);
  return right || RefusePassword();
}

std::optional<Secret> UiPasswordControl::AskNewPassword() const {
  for (;;) {
    std::optional<Secret> typed = Ask(StringId::CreateNewPassword);
    const bool clears =
        typed && typed->Empty() && !IsDrivePassword() && IsPasswordControlSet(record_);
    if (!clears || ShowUiMessageBox(kClearPasswordPopup, MessageBoxType::YesNo) == kChoiceYes)
      return typed;
  }
}

bool UiPasswordControl::IsConfirmed(const Secret& password) const {
  const std::optional<Secret> again = Ask(StringId::ConfirmNewPassword);
  return again && (*again == password || RefusePassword());
}

std::optional<Secret> UiPasswordControl::Ask(StringId title) const {
  // The box takes its size and title from a question, so it gets this one under another prompt.
  auto question = record_.Opcode->As<efi::IfrPassword>();
  question.Question.Prompt = title;
  UiPopupEdit popup;
  popup.SetMasked(true);
  const Status status = popup.Initialize({.Handle = gSetupHiiHandle,
                                          .Flags = CONTROL_FLAG_VISIBLE,
                                          .Opcode = &question.Question.Header});
  if (Failed(status) || !RunUiPopupEdit(popup)) return std::nullopt;
  return popup.Text();
}

std::u16string UiStringControl::StoredText() const {
  std::vector<uint8_t> bytes(GetQuestionWidth(record_.Opcode));
  IgnoreStatus(
      GetVariableBytes(record_.VariableIndex, GetQuestionVarOffset(record_.Opcode), bytes));
  return Utf16FromBytes(bytes);
}

size_t UiStringControl::CountRows() { return std::max(PromptRows(), ValueRows(StoredText())); }

Status UiStringControl::DrawContent() {
  const std::u16string text = StoredText();
  DrawPrompt(text.empty() ? ValueAttribute() : PromptAttribute());
  DrawValue(text, ValueAttribute());
  return Status::Success;
}

Status UiStringControl::HandleAction(UiActionRecord& action) {
  if (action.Type == UI_ACTION_TIMER) return RefreshOnTimer();
  if (IsReadOnly() || CodeOf(action) != SETUP_ACTION_ENTER) return Status::Unsupported;
  return Edit();
}

Status UiStringControl::Edit() {
  UiPopupEdit popup;
  RETURN_IF_ERROR(popup.Initialize(record_));
  popup.SetText(StoredText());
  // Esc puts the old text back, which is then checked and written like a new one.
  RunUiPopupEdit(popup);
  if (!HasAllowedLength(popup.Text(), record_.Opcode)) return Status::Aborted;
  std::vector<uint8_t> value(GetQuestionWidth(record_.Opcode));
  CopyBytes(value, BytesOfRange(popup.Text().View()));
  return Failed(CommitValue(value)) ? Status::Aborted : Status::Success;
}

}  // namespace qorv
