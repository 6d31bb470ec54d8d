#include "setupapp/session/advanced_mode.h"

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/post/post_state.h"
#include "engine/session/defaults.h"
#include "engine/session/setup_pages.h"
#include "engine/startup/enter_setup.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/variable_cache.h"
#include "forms/callbacks.h"
#include "forms/form_data.h"
#include "generated/string_ids.h"
#include "gui/runtime/application.h"
#include "platform/scope_exit.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/exit/change_log.h"
#include "setupapp/favourites/favourites.h"
#include "setupapp/keyboard/keyboard_bridge.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/main_screen/page_tree.h"
#include "setupapp/main_screen/tabs.h"
#include "setupapp/model/screen.h"
#include "setupapp/monitor/monitor_tables.h"
#include "setupapp/monitor/system_info.h"
#include "setupapp/quick_note/quick_note.h"
#include "setupapp/session/graphical_setup.h"
#include "setupapp/session/language.h"
#include "setupapp/tools/secure_erase.h"

namespace qorv {

bool gGuiSessionPrepared;

namespace {

constexpr uint32_t kResetRequestStoreId = 0xF017;

Status LoadFormsAndValues() {
  RETURN_IF_ERROR(ParseAllFormSets());
  InvokeAllQuestionCallbacks(efi::BrowserAction::FormOpen);
  const ScopeExit freeCopy(FreeNvramVariableCopy);
  RETURN_IF_ERROR(LoadSetupDefaults());
  RETURN_IF_ERROR(BuildVariableCache());
  InvokeAllQuestionCallbacks(efi::BrowserAction::Retrieve);
  return Status::Success;
}

Status PrepareEngine() {
  gEnterSetupRequest = false;
  ProcessEnterSetupOnce();
  RepaintAfterOtherOutput();  // The password prompt is a text screen.
  RETURN_IF_ERROR(LoadFormsAndValues());
  if (!HasEntryLanguage()) RememberEntryLanguage();

  CallHook<PrepareSetupPages>(HOOK_PREPARE_SETUP_PAGES);
  CallHook(HOOK_SETUP_START);
  if (const auto resetRequest = FindSetupVariableById(kResetRequestStoreId)) {
    IgnoreStatus(SetVariableBytes(*resetRequest, 0, BytesOf(uint16_t{0})));
  }
  TakeVariableCacheEntryCopy();
  return Status::Success;
}

void BuildAdvancedModeScreens() {
  PrepareSystemInfo();
  LoadHardwareMonitorTables();

  BuildQuickNoteWindow();
  InitSecureErasePage();
  LoadFavourites();
  InitAdvancedMode();
}

// The boot flow may have entered setup for the sake of one page.
void OpenRequestedPage() {
  const SetupPageRecord* page = GetPageRecord(gSetupStartPage);
  if (page && CanBeShown(*page)) OpenPageInItsTab(*page);
}

}  // namespace

bool EnterAdvancedMode() {
  ShowAsCurrentPage(gBlankScreenNode);
  const bool isFirstEntry = !gGuiSessionPrepared;
  if (isFirstEntry) {
    if (!ReportOutcome(PrepareEngine(), StringId::SetupCannotStart)) {
      GetGuiApplication().Quit();
      return false;
    }
    gGuiSessionPrepared = true;
    BuildAdvancedModeScreens();
  }
  ShowAsCurrentPage(gMainScreen);
  OpenStartTab();
  if (isFirstEntry) OpenRequestedPage();
  ResumeSecureErase();
  return true;
}

void LeaveSetupCleanup() {
  CloseOnScreenKeyboard();
  RestoreEntryLanguage();
}

}  // namespace qorv
