#include "setupapp/exit/exit_actions.h"

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/session/exit_actions.h"
#include "engine/variables/user_defaults.h"
#include "engine/variables/variable_cache.h"
#include "generated/string_ids.h"
#include "gui/runtime/application.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/exit/change_log.h"
#include "setupapp/front_page/front_page.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/advanced_mode.h"
#include "setupapp/session/language.h"

namespace qorv {
namespace {

void ShowLoadedValues() {
  ShowCurrentPage();
  FollowPlatformLanguage();
  ShowEverythingAnew();
}

bool SaveBeforeLeaving() {
  ShowCurrentPage();
  const LogLines pending = BuildChangeLog();
  if (!ReportSaveOutcome(SaveAllSetupValues())) return false;
  // Setup may run again in this boot.
  RememberEntryLanguage();
  ReportOutcome(SaveFrontPageLayout(), StringId::FrontPageLayoutNotSaved);
  KeepSavedChangesForLog(pending);
  return true;
}

// A reset stays due only when values that need it have been saved.
void DiscardUnsavedChanges() {
  if (!gSetupValuesSaved) gResetAfterSetup = false;
  DiscardChanges();
}

}  // namespace

bool ReportSaveOutcome(Status status) {
  // A form that forbids saving has said why.
  return status != Status::Aborted && ReportOutcome(status, StringId::SaveFailed);
}

void SaveValues() {
  ShowCurrentPage();
  const LogLines pending = BuildChangeLog();
  if (!ReportSaveOutcome(SaveAllSetupValues())) return;
  RememberEntryLanguage();
  KeepSavedChangesForLog(pending);
  gSetupValuesSaved = true;
}

void SaveAndExit() {
  if (SaveBeforeLeaving()) GetGuiApplication().Quit();
}

void SaveAndReset() {
  if (!SaveBeforeLeaving()) return;
  gResetAfterSetup = true;
  GetGuiApplication().Quit();
}

void SaveValuesAsUserDefaults() {
  ShowCurrentPage();
  if (ReportSaveOutcome(SaveUserDefaults())) RememberEntryLanguage();
}

void ExitWithoutSaving() {
  DiscardUnsavedChanges();
  gSetupValuesSaved = false;
  GetGuiApplication().Quit();
}

void ResetWithoutSaving() {
  gResetAfterSetup = true;
  gSetupValuesSaved = false;
  GetGuiApplication().Quit();
}

void DiscardToFrontPage() {
  DiscardUnsavedChanges();
  LeaveSetupCleanup();
  RefreshAllScreens();
  ShowAsCurrentPage(gFrontPage);
}

void LoadPreviousValues() {
  DiscardChanges();
  ShowLoadedValues();
}

void LoadOptimizedDefaults() {
  CallHook<RunLoadDefaults>(HOOK_LOAD_DEFAULTS, StdDefaultsCache, nullptr);
  ShowLoadedValues();
}

void LoadUserDefaults() {
  RestoreUserDefaults();
  ShowLoadedValues();
}

}  // namespace qorv
