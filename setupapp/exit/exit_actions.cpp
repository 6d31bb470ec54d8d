#include "setupapp/exit/exit_actions.h"

#include <algorithm>
#include <vector>

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/session/exit_actions.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/user_defaults.h"
#include "engine/variables/variable_cache.h"
#include "forms/form_data.h"
#include "generated/string_ids.h"
#include "gui/runtime/application.h"
#include "platform/format.h"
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

// The form sets of the variables that the last save left unsaved; none unless drivers' form sets
// refused them all.
std::vector<efi::HiiHandle> RefusingFormSets() {
  std::vector<efi::HiiHandle> formSets;
  for (const UnsavedVariable& unsaved : VariablesLeftUnsaved()) {
    const SetupVariableRecord& variable = *gVariableList[unsaved.Index];
    if (IsDirectVariable(unsaved.Index, variable) || !variable.Handle) return {};
    if (std::ranges::count(formSets, variable.Handle) == 0) formSets.push_back(variable.Handle);
  }
  return formSets;
}

std::u16string FormSetTitles(std::span<const efi::HiiHandle> formSets) {
  std::u16string titles;
  for (const efi::HiiHandle handle : formSets) {
    const auto texts = GetFormSetTitleHelp(handle);
    if (!titles.empty()) titles += u", ";
    titles += texts ? HiiText(handle, texts->Title) : std::u16string();
  }
  return titles;
}

// The lines that the drop takes back leave `pending`.
void DropRefusedChanges(LogLines& pending) {
  const LogLines before = BuildChangeLog();
  for (const UnsavedVariable& unsaved : VariablesLeftUnsaved())
    DiscardVariableChanges(unsaved.Index);
  const LogLines after = BuildChangeLog();
  for (const std::u16string& line : before) {
    const auto dropped = std::ranges::find(pending, line);
    if (std::ranges::count(after, line) == 0 && dropped != pending.end()) pending.erase(dropped);
  }
  ShowEverythingAnew();
}

bool SaveBeforeLeaving() {
  ShowCurrentPage();
  LogLines pending = BuildChangeLog();
  if (!SaveSetupValues(pending)) return false;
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

bool SaveSetupValues(LogLines& pending) {
  const Status status = SaveAllSetupValues();
  const std::vector<efi::HiiHandle> formSets = RefusingFormSets();
  if (formSets.empty()) {
    // A save that fails may still have stored much, and what it stored is in force: a reset that
    // it needs stays due even if the user then leaves without saving.
    if (Failed(status) && status != Status::Aborted && status != Status::NotReady) {
      KeepStoredChangesForLog(pending);
      gSetupValuesSaved = true;
    }
    return ReportSaveOutcome(status);
  }
  // Everything else has been stored.
  gSetupValuesSaved = true;
  const std::u16string message =
      Format(SetupText(StringId::FormSetNotSaved), FormSetTitles(formSets), status);
  if (ShowMessageBoxIdText(StringId::ErrorTitle, message, MessageBoxType::OkCancel) != kChoiceYes) {
    KeepSavedChangesForLog(pending);
    return false;
  }
  DropRefusedChanges(pending);
  return true;
}

void SaveValues() {
  ShowCurrentPage();
  LogLines pending = BuildChangeLog();
  if (!SaveSetupValues(pending)) return;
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
