// What the text fields ask of the application when their input is not acceptable.
#include "gui/controls/widgets/upcalls.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/model/screen.h"

namespace qorv {

void ShowFieldError(StringId title, StringId message, GuiItemRecord* field) {
  ShowMessageBoxIds(title, message, MessageBoxType::Ok);
  ShowScreen(gShownScreen, field);
}

void ShowTextAreaNotice(StringId title, StringId message) {
  ShowConfirmPopup({title, message}, POPUP_NOTE_MESSAGE);
}

bool IsPasswordReportedOnEnter(const GuiItemRecord* field) {
  return field && field->Type == GuiItemType::ReportedPassword;
}

}  // namespace qorv
