#include "setupapp/exit/exit_questions.h"

#include "generated/string_ids.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/exit/save_review.h"
#include "setupapp/tools/secure_erase.h"
#include "setupapp/upcalls.h"

namespace qorv {
namespace {

Status Ask(StringId title, StringId question, ConfirmPopupId id) {
  ShowConfirmPopup({title, question}, id);
  return Status::Success;
}

template <Status (*kQuestion)()>
void WithoutStatus() {
  IgnoreStatus(kQuestion());
}

constexpr ExitPageAction kExitPageActions[] = {
    {0x27, EnterLumoFlash},
    {1, WithoutStatus<AskSaveAndExit>},
    {2, WithoutStatus<AskExitWithoutSaving>},
    {9, ShowSaveAndResetDialog},
    {10, WithoutStatus<AskResetWithoutSaving>},
    {3, AskSaveValues},
    {4, AskLoadPreviousValues},
    {5, AskLoadOptimizedDefaults},
    {6, AskSaveUserDefaults},
    {7, AskRestoreUserDefaults},
    {0x28, OpenSecureErasePage},
};

}  // namespace

constexpr std::span<const ExitPageAction> ExitPageActionTable = kExitPageActions;

void RunExitPageAction(uint16_t id) {
  for (const ExitPageAction& action : ExitPageActionTable) {
    if (action.Id == id) return action.Handler();
  }
}

Status AskSaveAndExit() {
  return Ask(StringId::SaveAndExitTitle, StringId::SaveAndExitQuestion, POPUP_SAVE_AND_EXIT);
}

Status AskExitWithoutSaving() {
  return Ask(StringId::ExitWithoutSavingTitle, StringId::ExitWithoutSavingQuestion,
             POPUP_EXIT_WITHOUT_SAVING);
}

Status AskResetWithoutSaving() {
  return Ask(StringId::ResetWithoutSavingTitle, StringId::ResetWithoutSavingQuestion,
             POPUP_RESET_WITHOUT_SAVING);
}

void AskSaveValues() {
  ShowConfirmPopup({StringId::SaveSetupValuesTitle, StringId::SaveConfigurationQuestion},
                   POPUP_SAVE_VALUES);
}

void AskSaveAndReset() {
  ShowConfirmPopup({StringId::SaveAndResetTitle, StringId::SaveAndResetQuestion},
                   POPUP_SAVE_AND_RESET);
}

void AskDiscardToFrontPage() {
  ShowConfirmPopup({StringId::ExitWithoutSavingTitle, StringId::ExitWithoutSavingQuestion},
                   POPUP_DISCARD_TO_FRONT_PAGE);
}

void AskLoadPreviousValues() {
  ShowConfirmPopup({StringId::LoadPreviousValuesTitle, StringId::LoadPreviousValuesQuestion},
                   POPUP_LOAD_PREVIOUS_VALUES);
}

void AskLoadOptimizedDefaults() {
  ShowConfirmPopup({StringId::LoadOptimizedDefaultsTitle, StringId::LoadOptimizedDefaultsQuestion},
                   POPUP_LOAD_OPTIMIZED_DEFAULTS);
}

void AskSaveUserDefaults() {
  ShowConfirmPopup({StringId::SaveUserDefaultsTitle, StringId::SaveConfigurationQuestion},
                   POPUP_SAVE_USER_DEFAULTS);
}

void AskRestoreUserDefaults() {
  ShowConfirmPopup({StringId::RestoreUserDefaultsTitle, StringId::RestoreUserDefaultsQuestion},
                   POPUP_RESTORE_USER_DEFAULTS);
}

void ShowGeneralHelp() {
  ShowConfirmPopup({StringId::HotKeyHelpTitle, StringId::HotKeyHelpText}, POPUP_INFO);
}

}  // namespace qorv
