#include "engine/textui/exit_requests.h"

#include "engine/session/exit_actions.h"
#include "engine/session/popup_texts.h"
#include "engine/strings/hii_strings.h"
#include "engine/textui/ui_application.h"
#include "engine/textui/ui_page_tab_control.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "forms/messages.h"
#include "platform/format.h"

namespace qorv {
namespace {

Status ConfirmResetWithoutSaving() {
  if (ShowUiMessageBox(kResetWithoutSavingPopup, MessageBoxType::YesNo) != kChoiceYes)
    return Status::Aborted;
  gSetupValuesSaved = false;
  gResetAfterSetup = gUiApplication->ExitRequested = true;
  return Status::Success;
}

}  // namespace

Status ConfirmSaveAndExit() {
  const Status status = SaveAllChanges(&kSaveAndExitPopup);
  gUiApplication->ExitRequested = Succeeded(status);
  gSetupValuesSaved |= Succeeded(status);
  // Aborted: the user declined, or a form has said why not.
  if (Failed(status) && status != Status::Aborted) {
    IgnoreStatus(ShowFormMessage(SetupText(StringId::ErrorTitle),
                                 Format(SetupText(StringId::SaveFailed), status).c_str()));
  }
  return status;
}

Status ConfirmExitWithoutSaving() {
  gUiApplication->ExitRequested = DiscardChangesWithConfirm();
  return gUiApplication->ExitRequested ? Status::Success : Status::Aborted;
}

Status NavigatePageHistory() {
  UiPage* page = gUiApplication->CurrentPage();
  if (page == nullptr) return Status::Unsupported;
  return IsTopLevelPage(*GetPageRecord(gUiApplication->CurrentPageId()))
             ? ConfirmExitWithoutSaving()
             : page->GoBack();
}

FormFrontEnd TextFormFrontEnd() {
  // UiApplication::FollowFormChanges sees to all pages at once, so single changes need no answer.
  return {.AskSaveAndExit = ConfirmSaveAndExit,
          .AskExitWithoutSaving = ConfirmExitWithoutSaving,
          .AskResetWithoutSaving = ConfirmResetWithoutSaving,
          .ExitCurrentForm = NavigatePageHistory,
          .ExcludeFormPageNode = [](const SetupPageRecord&) {},
          .RebindFormPageNodes = [] {},
          .BuildFormPages = [](uint32_t, uint32_t) {},
          .ShowFormPage = [](uint16_t) {}};
}

}  // namespace qorv
