#include "setupapp/password/password_dialog.h"

#include <algorithm>

#include "forms/questions.h"
#include "generated/string_ids.h"
#include "gui/controls/widgets/edit_box.h"
#include "platform/text.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/model/screen.h"
#include "setupapp/password/password_change.h"
#include "setupapp/rows/question_content.h"
#include "setupapp/rows/row_refresh.h"
#include "setupapp/theme/dialog_parts.h"

namespace qorv {
namespace {

constexpr PopupTextRecord kClearWarning = {StringId::WarningTitle,
                                           StringId::ClearOldPasswordQuestion};
constexpr PopupTextRecord kInvalidPassword = {StringId::ErrorTitle, StringId::InvalidPassword};
constexpr PopupTextRecord kWrongCurrentPassword = {StringId::ErrorTitle,
                                                   StringId::InvalidCurrentPassword};

constexpr int kFirstRowY = 335;
constexpr int kRowPitch = 52;
constexpr int kRowHeight = 36;

// The dialog owns what is typed, and every way out frees the dialog, which wipes it.
struct DialogInput final : NodeAttachment, TypedPasswords {};

GuiNodeRecord* gPasswordDialog;
SetupControlRecord* gPasswordQuestion;

void ClosePasswordDialog() {
  ShowCurrentPage();
  FreeScreenTree(gPasswordDialog);
}

void ApplyPassword(const Secret& password) {
  const Status status = ChangeSetupPassword(*gPasswordQuestion, password);
  RefreshCurrentScreen();
  if (!ReportOutcome(status, StringId::PasswordNotChanged)) RetryPasswordDialog();
}

void OnPasswordDialogOk(TypedPasswords& input) {
  const TypedPasswords typed = std::exchange(input, {});
  ClosePasswordDialog();
  using enum PasswordChangeResult;
  switch (CheckPasswordChange(*gPasswordQuestion, typed)) {
    case Accepted: return ApplyPassword(typed.New);
    case ClearingRequested: return ShowConfirmPopup(kClearWarning, POPUP_APPLY_EDITED_VALUE);
    case InvalidPassword: return ShowConfirmPopup(kInvalidPassword, POPUP_PASSWORD_ERROR);
    case WrongCurrentPassword: return ShowConfirmPopup(kWrongCurrentPassword, POPUP_PASSWORD_ERROR);
  }
}

// The field counts the characters, and reports none beyond its limit.
bool AppendPasswordKey(Secret& typed, ControlEventCode action, const ControlEventValue& value) {
  char16_t* const* character = std::get_if<char16_t*>(&value);
  if (!character) return false;
  if (action == static_cast<ControlEventCode>(SETUP_ACTION_BACKSPACE)) {
    typed.RemoveLast();
  } else if (!IsPrintableAscii(**character) || !typed.Append(**character)) {
    **character = kRejectedPasswordCharacter;
  }
  return true;
}

void AddPasswordRow(ScreenRecord& dialog, int y, StringId prompt, Secret& typed) {
  const auto longest = static_cast<uint16_t>(
      std::min<uint64_t>(GetQuestionMaximum(gPasswordQuestion->Opcode), Secret::kCapacity));
  dialog.Add(Label(prompt, Area(kDialogLeft, y, 275, kRowHeight), style::kBody, style::kMiddle));
  dialog.Add(ScreenRecord(ControlClassCode::EditBox, Area(505, y, 285, kRowHeight), style::kField)
                 .Showing(ValueKind::Password, [] { return ControlData(std::u16string()); })
                 .Accepting(ValueStorage::String,
                            [longest] {
                              return ControlValue(TextLimits{0, longest});
                            })
                 .OnKey([&typed](ControlEventCode action, const ControlEventValue& value) {
                   return AppendPasswordKey(typed, action, value);
                 }));
}

ScreenRecord PasswordDialogTable() {
  auto input = std::make_unique<DialogInput>();
  // A hot key would leave the dialog behind with its passwords in it.
  const auto ignoreKey = [](ControlEventCode, const ControlEventValue&) { return true; };
  ScreenRecord dialog =
      Dialog(350)
          .OnCancel(ClosePasswordDialog)
          .OnKey(ignoreKey)
          .Holding(DialogTitle(StringId::EnterPassword),
                   Label(PromptOf(*gPasswordQuestion), DialogArea(274, 44), style::kNote));

  int y = kFirstRowY;
  if (IsCurrentPasswordRequired(*gPasswordQuestion)) {
    AddPasswordRow(dialog, y, StringId::EnterCurrentPassword, input->Current);
    y += kRowPitch;
  }
  AddPasswordRow(dialog, y, StringId::CreateNewPassword, input->New);
  AddPasswordRow(dialog, y + kRowPitch, StringId::ConfirmNewPassword, input->Confirmation);

  const auto accept = [&typed = *input] { OnPasswordDialogOk(typed); };
  dialog.Add(DialogButton(StringId::Ok, accept, kFirstButtonX, kQuestionButtonY));
  dialog.Add(DialogButton(StringId::Cancel, ClosePasswordDialog, kLastButtonX, kQuestionButtonY));
  dialog.Node().Attachment = std::move(input);
  return dialog;
}

}  // namespace

void OpenPasswordDialog(SetupControlRecord& question) {
  gPasswordQuestion = &question;
  ShowScreen(&BuildScreen(gPasswordDialog, PasswordDialogTable()));
}

void RetryPasswordDialog() {
  ShowCurrentPage();
  OpenPasswordDialog(*gPasswordQuestion);
}

void ClearDialogPassword() {
  ShowCurrentPage();
  ApplyPassword({});
}

}  // namespace qorv
