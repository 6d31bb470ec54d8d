#include "engine/session/exit_actions.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/boot/boot_order.h"
#include "engine/boot/delete_options.h"
#include "engine/boot/legacy_groups.h"
#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/post/post_state.h"
#include "engine/session/defaults.h"
#include "engine/session/notifications.h"
#include "engine/session/popup_texts.h"
#include "engine/util/signal_guid.h"
#include "engine/variables/form_tables.h"
#include "engine/variables/upcalls.h"
#include "engine/variables/user_defaults.h"
#include "forms/callback_state.h"
#include "forms/callbacks.h"
#include "forms/conditions.h"
#include "forms/questions.h"
#include "generated/setup_layout.h"
#include "platform/scope_exit.h"

namespace qorv {
namespace {

// The variable with this store id tells the platform that setup ends in a reset.
constexpr uint32_t kResetRequestStoreId = 0xF017;

constexpr VariableId kVariablesWithoutDefaults[] = {
    VariableIndex::PlatformLang,       VariableIndex::UserDefaults,
    VariableIndex::IdeSecDev,          VariableIndex::DeleteBootOption,
    VariableIndex::AddBootOption,      VariableIndex::LegacyDev,
    VariableIndex::LegacyGroup,        VariableIndex::AddDriverOption,
    VariableIndex::DeleteDriverOption,
};

std::vector<UnsavedVariable> gUnsavedVariables;

bool UserAgrees(const PopupTextRecord* question) {
  constexpr uint8_t kYesButton = 0;
  return question == nullptr || ShowUiMessageBox(*question, MessageBoxType::YesNo) == kYesButton;
}

Status SaveVariable(VariableId variable) {
  if (variable == VariableIndex::BootOrder) return SaveBootOrder();
  if (variable == VariableIndex::DriverOrder) return SaveDriverOrder();
  if (variable == VariableIndex::LegacyDevOrder)
    return WriteBootOrderVariables(VariableCache[variable]);
  if (VariableCache.Bytes(variable).empty()) return Status::Success;
  const Status status = SetSetupVariable(variable, VariableCache.Bytes(variable));
  // Forms also show variables that cannot be written. Nothing is lost while they are unchanged.
  if (Failed(status) && SameBytes(GetSetupVariable(variable), VariableCache.Bytes(variable)))
    return Status::Success;
  return status;
}

void MarkResetRequest() {
  if (const auto index = FindSetupVariableById(kResetRequestStoreId))
    IgnoreStatus(SetVariableBytes(*index, 0, BytesOf(uint16_t{1})));
}

bool IsSystemPassword(const SetupControlRecord& control) {
  return control.VariableIndex == ToUnderlying(VariableIndex::PasswordStore) &&
         GetQuestionVarOffset(control.Opcode) < PasswordStoreLayout::kQuietBoot;
}

bool DriverSuppliesDefault(const SetupControlRecord& control) {
  return control.Has(CONTROL_FLAG_CALLBACK) &&
         InvokeQuestionCallback(control, control.QuestionId, efi::BrowserAction::DefaultStandard) !=
             Status::Unsupported;
}

// The bytes of a variable that a question holds.
struct QuestionBytes {
  uint32_t Variable;
  size_t Offset;
  size_t Width;

  bool Holds(uint32_t variable, size_t offset) const {
    return variable == Variable && offset >= Offset && offset - Offset < Width;
  }
};

std::optional<QuestionBytes> BytesOfQuestion(const SetupControlRecord& control) {
  if (control.Opcode == nullptr) return std::nullopt;
  const size_t offset = GetQuestionVarOffset(control.Opcode);
  const size_t width = control.Type == CONTROL_TYPE_ORDERED_LIST ? control.ValueWidth
                                                                 : GetQuestionWidth(control.Opcode);
  if (width == 0 || offset == efi::IfrQuestion::kNoOffset) return std::nullopt;
  return QuestionBytes{control.VariableIndex, offset, width};
}

// What such a question shows is the device's, not a setting.
bool IsReadOnly(const SetupControlRecord& control) { return control.Has(CONTROL_FLAG_READ_ONLY); }

void LoadControlDefault(const SetupControlRecord& control, const VariableCacheTable& defaults) {
  if (control.Opcode == nullptr || IsSystemPassword(control) || IsReadOnly(control) ||
      DriverSuppliesDefault(control))
    return;
  const VariableId variable = control.VariableIndex;
  if (control.Has(CONTROL_FLAG_DEFAULT_EXPRESSION) ||
      std::ranges::count(kVariablesWithoutDefaults, variable) != 0)
    return;

  const ByteSpan values = defaults.Bytes(variable);
  const auto bytes = BytesOfQuestion(control);
  if (!bytes || bytes->Offset + bytes->Width > values.size()) return;
  const size_t offset = bytes->Offset;
  const size_t width = bytes->Width;

  if (variable == VariableIndex::BootOrder || variable == VariableIndex::DriverOrder) {
    ReplaceCachedOrder(variable, values);
  } else if (variable == VariableIndex::LegacyDevOrder) {
    SyncBootOrderWithLegacyDevOrder(VariableCache[variable], values);
  } else {
    IgnoreStatus(CopyCacheBytes(VariableCache, variable, static_cast<uint32_t>(offset),
                                values.subspan(offset, width)));
  }
}

void LoadEveryDefault(const VariableCacheTable& defaults) {
  const ScopedValue inCallback(gInQuestionCallback, true);
  // NOLINTNEXTLINE(modernize-loop-convert): a driver's callback may add pages
  for (uint32_t pageId = 0; pageId < gPageList.size(); ++pageId) {
    if (!gPageList[pageId]->IsLive()) continue;
    for (const SetupControlRecord& control : PageControls(*gPageList[pageId]))
      LoadControlDefault(control, defaults);
  }
  SignalProtocolGuid(NOTIFY_DEFAULTS_LOADED);
}

// Gives the bytes that only questions which the user cannot change hold their values in `before`.
void KeepReadOnlyValues(const VariableCacheTable& before) {
  std::vector<QuestionBytes> readOnly;
  std::vector<QuestionBytes> writable;
  for (const SetupPageRecord* page : gPageList) {
    if (!page->IsLive()) continue;
    for (const SetupControlRecord& control : PageControls(*page)) {
      if (const auto bytes = BytesOfQuestion(control))
        (IsReadOnly(control) ? readOnly : writable).push_back(*bytes);
    }
  }
  for (const QuestionBytes& question : readOnly) {
    const ByteSpan old = before.Bytes(question.Variable);
    for (size_t offset = question.Offset; offset < question.Offset + question.Width; ++offset) {
      const auto held = [&](const QuestionBytes& other) {
        return other.Holds(question.Variable, offset);
      };
      if (offset >= old.size() || std::ranges::any_of(writable, held)) continue;
      IgnoreStatus(CopyCacheBytes(VariableCache, question.Variable, static_cast<uint32_t>(offset),
                                  old.subspan(offset, 1)));
    }
  }
}

}  // namespace

bool HasPostEnded() { return gBootFlowState > BOOT_FLOW_STATE_ENTER_SETUP; }

Status SaveAllSetupValues() {
  gUnsavedVariables.clear();
  if (!EnsureVariableCache()) return Status::NotReady;
  if (CheckInconsistency() || CheckNoSubmit()) return Status::Aborted;
  SignalProtocolGuid(NOTIFY_SAVE_VALUES_BEGIN);
  if (gResetAfterSetup) MarkResetRequest();
  Status result = Status::Success;
  for (uint32_t index = 0; index < gVariableList.size(); ++index) {
    const Status status = SaveVariable(index);
    if (Failed(status)) gUnsavedVariables.push_back({index, status});
    KeepFirstFailure(result, status);
  }
  CallHook(HOOK_AFTER_SAVE_VALUES);
  SignalProtocolGuid(NOTIFY_SAVE_VALUES_END);
  return result;
}

std::span<const UnsavedVariable> VariablesLeftUnsaved() { return gUnsavedVariables; }

void DiscardVariableChanges(uint32_t index) {
  if (index < gVariableList.size()) VariableCache[index] = GetSetupVariable(index);
}

Status SaveAllChanges(const PopupTextRecord* question) {
  return UserAgrees(question) ? SaveAllSetupValues() : Status::Aborted;
}

bool SaveChangesAndExit() {
  if (Failed(SaveAllChanges(&kSaveAndResetPopup))) return false;
  gSetupValuesSaved = true;
  gResetAfterSetup = true;
  return true;
}

bool DiscardChanges(const PopupTextRecord* question) {
  if (!UserAgrees(question)) return false;
  RestoreDeletedOptions();
  FreeNvramVariableCopy();
  IgnoreStatus(BuildVariableCache());
  // A new language is stored as soon as it is chosen, so reloading does not undo it.
  if (gLanguageAtSetupStart)
    IgnoreStatus(SetSetupVariable(VariableIndex::PlatformLang, gLanguageAtSetupStart));
  CallHook(HOOK_AFTER_DISCARD_CHANGES);
  PublishLegacyGroupSize();
  if (!gSetupValuesSaved) gResetAfterSetup = false;
  InvokeAllQuestionCallbacks(efi::BrowserAction::Retrieve);
  SignalProtocolGuid(NOTIFY_CHANGES_DISCARDED);
  return true;
}

bool DiscardChangesWithConfirm() {
  if (!DiscardChanges(&kExitWithoutSavingPopup)) return false;
  gSetupValuesSaved = false;
  return true;
}

void LoadDefaults(const VariableCacheTable& defaults, const PopupTextRecord* question) {
  if (!UserAgrees(question) || !EnsureVariableCache()) return;
  LoadEveryDefault(defaults);
  PublishLegacyGroupSize();
  gResetAfterSetup = true;
  CallHook(HOOK_AFTER_LOAD_DEFAULTS);
}

void RestoreUserSettings() {
  // The device's own values are what storage holds, which its driver may have changed since.
  VariableCacheTable devices;
  for (uint32_t index = 0; index < VariableCache.Count(); ++index) {
    Buffer stored = GetSetupVariable(index);
    devices[index] = stored ? std::move(stored) : Buffer::Copy(VariableCache.Bytes(index));
  }
  RestoreUserDefaults();
  KeepReadOnlyValues(devices);
}

void RunLoadDefaults(const VariableCacheTable& defaults, const PopupTextRecord* question) {
  LoadDefaults(defaults, question);
}

}  // namespace qorv
