#include <algorithm>

#include "platform/services.h"
#include "setupapp/boot_screens/boot_screens.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/exit/exit_actions.h"
#include "setupapp/front_page/front_page.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/password/password_dialog.h"
#include "setupapp/quick_note/quick_note.h"
#include "setupapp/session/launch.h"
#include "setupapp/tools/secure_erase.h"

namespace qorv {
namespace {

void ShowFrontPage() { ShowAsCurrentPage(gFrontPage); }
void ShowBootPopup() { ShowScreen(gBootPopup); }
void ShowBbsMenuPopup() { ShowScreen(gBbsMenuPopup); }
void CyclePower() { ResetSystem(efi::ResetType::PowerCycle); }

void SaveBootOrderAndLeave() {
  ShowBootPopup();
  if (ReportSaveOutcome(SaveBootPopupOrder())) ShowFrontPage();
}

void LaunchShellOrLoader() {
  ShowCurrentPage();
  IgnoreStatus(LaunchFromSetup([] { return StartShellOr(u"\\EFI\\BOOT\\BOOTX64.EFI"); }));
}

struct ConfirmActions {
  ConfirmPopupId Id;
  void (*Ok)();
  void (*Cancel)() = ShowCurrentPage;
};

constexpr ConfirmActions kConfirmActions[] = {
    {POPUP_SAVE_AND_EXIT, SaveAndExit},
    {POPUP_EXIT_WITHOUT_SAVING, ExitWithoutSaving},
    {POPUP_SAVE_VALUES, SaveValues},
    {POPUP_LOAD_PREVIOUS_VALUES, LoadPreviousValues},
    {POPUP_LOAD_OPTIMIZED_DEFAULTS, LoadOptimizedDefaults},
    {POPUP_SAVE_USER_DEFAULTS, SaveValuesAsUserDefaults},
    {POPUP_RESTORE_USER_DEFAULTS, LoadUserDefaults},
    {POPUP_SAVE_AND_RESET, SaveAndReset},
    {POPUP_RESET_WITHOUT_SAVING, ResetWithoutSaving},
    {POPUP_SAVE_BOOT_ORDER, SaveBootOrderAndLeave, ShowBootPopup},
    {POPUP_DISCARD_TO_FRONT_PAGE, DiscardToFrontPage},
    {POPUP_APPLY_EDITED_VALUE, ClearDialogPassword, RetryPasswordDialog},
    {POPUP_PASSWORD_ERROR, RetryPasswordDialog},
    {POPUP_INFO, ShowCurrentPage},
    {POPUP_SELECTION_INFO, ShowCurrentPage},
    {POPUP_MESSAGE_BOX, CloseDialog, CloseDialog},
    {POPUP_NOTICE, ShowCurrentPage},
    {POPUP_GO_TO_FRONT_PAGE, ShowFrontPage, ShowBbsMenuPopup},
    {POPUP_NOTE_MESSAGE, ReturnToQuickNote, ReturnToQuickNote},
    {POPUP_SECURE_ERASE_RESULT, ReturnToSecureErasePage, ReturnToSecureErasePage},
    {POPUP_SECURE_ERASE_CONFIRM, OnSecureEraseWarningOk, ReturnToSecureErasePage},
    {POPUP_SECURE_ERASE_CONFIRM_AGAIN, OnSecureEraseWarningOk, ReturnToSecureErasePage},
    {POPUP_SECURE_ERASE_START, RunSecureErase, ReturnToSecureErasePage},
    {POPUP_SECURE_ERASE_FINISHED, CyclePower, CyclePower},
    {POPUP_SECURE_ERASE_FROZEN, ScheduleSecureEraseAfterReset, ReturnToSecureErasePage},
};

ConfirmActions ActionsOf(ConfirmPopupId id) {
  const auto* found = std::ranges::find(kConfirmActions, id, &ConfirmActions::Id);
  if (found != std::end(kConfirmActions)) return *found;
  return {id, LaunchShellOrLoader, ShowFrontPage};
}

}  // namespace

void OnConfirmPopupOk(ConfirmPopupId id) { ActionsOf(id).Ok(); }
void OnConfirmPopupCancel(ConfirmPopupId id) { ActionsOf(id).Cancel(); }

}  // namespace qorv
