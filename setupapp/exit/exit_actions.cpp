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
#include "platform/services.h"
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

std::u16string FormSetTitle(efi::HiiHandle handle) {
  const auto texts = GetFormSetTitleHelp(handle);
  return texts ? HiiText(handle, texts->Title) : std::u16string();
}

std::u16string JoinedNames(std::span<const std::u16string> names) {
  std::u16string joined;
  for (const std::u16string& name : names) {
    if (!joined.empty()) joined += u", ";
    joined += name;
  }
  return joined;
}

std::u16string FormSetTitles(std::span<const efi::HiiHandle> formSets) {
  std::vector<std::u16string> titles;
  for (const efi::HiiHandle handle : formSets) titles.push_back(FormSetTitle(handle));
  return JoinedNames(titles);
}

// What the last save left unsaved: a driver's form set by its title, any other variable by the
// name that it is stored under.
std::u16string UnsavedNames() {
  std::vector<std::u16string> names;
  for (const UnsavedVariable& unsaved : VariablesLeftUnsaved()) {
    const SetupVariableRecord& variable = *gVariableList[unsaved.Index];
    std::u16string name = IsDirectVariable(unsaved.Index, variable) || !variable.Handle
                              ? std::u16string(variable.Name)
                              : FormSetTitle(variable.Handle);
    if (std::ranges::count(names, name) == 0) names.push_back(std::move(name));
  }
  return JoinedNames(names);
}

efi::Time Now() {
  efi::Time now{};
  IgnoreStatus(gRuntimeServices->GetTime(&now, nullptr));
  return now;
}

// Each save logs what it has stored, when it stores it, in place of the log of the save before.
void LogStoredChanges(const efi::Time& time, const LogLines& pending) {
  ReportOutcome(WriteChangeLog(time, StoredChanges(pending)), StringId::ChangeLogNotSaved);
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

// After a save that has stored everything, or all but what the user dropped.
void LogSave(const efi::Time& time, const LogLines& pending) {
  KeepSavedLanguage();
  LogStoredChanges(time, pending);
}

bool SaveBeforeLeaving() {
  ShowCurrentPage();
  const efi::Time now = Now();
  LogLines pending = BuildChangeLog();
  if (!SaveSetupValues(pending, now)) return false;
  // Setup may run again in this boot.
  RememberEntryLanguage();
  ReportOutcome(SaveFrontPageLayout(), StringId::FrontPageLayoutNotSaved);
  LogSave(now, pending);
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

bool SaveSetupValues(LogLines& pending, const efi::Time& time) {
  const PendingVariables changed;
  const Status status = SaveAllSetupValues();
  if (Succeeded(status) || status == Status::Aborted || status == Status::NotReady)
    return ReportSaveOutcome(status);
  // What a save that fails has stored is in force: a reset that it needs stays due even if the user
  // then leaves without saving.
  const bool storedAny = changed.AnyStored();
  if (storedAny) gSetupValuesSaved = true;
  const std::vector<efi::HiiHandle> formSets = RefusingFormSets();
  if (formSets.empty()) {
    if (!storedAny) return ReportSaveOutcome(status);
    ShowMessageBoxIdText(StringId::ErrorTitle,
                         Format(SetupText(StringId::SaveFailedInPart), UnsavedNames(), status),
                         MessageBoxType::Ok);
    LogStoredChanges(time, pending);
    return false;
  }
  // Everything else has been stored.
  const std::u16string message =
      Format(SetupText(StringId::FormSetNotSaved), FormSetTitles(formSets), status);
  if (ShowMessageBoxIdText(StringId::ErrorTitle, message, MessageBoxType::OkCancel) != kChoiceYes) {
    LogSave(time, pending);
    return false;
  }
  DropRefusedChanges(pending);
  return true;
}

void SaveValues() {
  ShowCurrentPage();
  const efi::Time now = Now();
  LogLines pending = BuildChangeLog();
  if (!SaveSetupValues(pending, now)) return;
  RememberEntryLanguage();
  LogSave(now, pending);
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
  RestoreUserSettings();
  ShowLoadedValues();
}

}  // namespace qorv
