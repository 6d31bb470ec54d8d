#include "setupapp/dialogs/message_box.h"

#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "platform/format.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/theme/dialog_parts.h"

namespace qorv {

uint8_t ShowMessageBoxTexts(std::u16string title, std::u16string message, MessageBoxType type) {
  uint8_t answer = kChoiceNo;
  const auto accept = [&answer] {
    answer = kChoiceYes;
    EndModal();
  };

  // Every box is a screen of its own, so that one opened over another leaves that one as it was.
  auto [table, buttonY] = FitQuestionDialog(std::move(title), std::move(message));
  if (ButtonsOf(type) == MessageBoxType::Ok) {
    table.Add(DialogButton(StringId::Ok, accept, kLastButtonX, buttonY));
  } else {
    const bool yesNo = ButtonsOf(type) == MessageBoxType::YesNo;
    table.Add(DialogButton(yesNo ? StringId::Yes : StringId::Ok, accept, kFirstButtonX, buttonY));
    table.Add(
        DialogButton(yesNo ? StringId::No : StringId::Cancel, EndModal, kLastButtonX, buttonY));
  }
  const ScopedScreen box(std::move(table));
  RunModalDialog(*box);
  return answer;
}

uint8_t ShowMessageBox(const PopupTextRecord& texts, MessageBoxType type) {
  return ShowMessageBoxTexts(TitleOf(texts), MessageOf(texts), type);
}

uint8_t ShowMessageBoxIds(StringId title, StringId message, MessageBoxType type) {
  return ShowMessageBox({title, message}, type);
}

uint8_t ShowMessageBoxIdText(StringId title, std::u16string message, MessageBoxType type) {
  return ShowMessageBoxTexts(SetupText(title), std::move(message), type);
}

bool ReportOutcome(Status status, StringId format) {
  if (!Failed(status)) return true;
  ShowMessageBoxIdText(StringId::ErrorTitle, Format(SetupText(format), status), MessageBoxType::Ok);
  return false;
}

}  // namespace qorv
