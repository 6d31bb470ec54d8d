#include "engine/session/defaults.h"

#include <algorithm>

#include "engine/boot/legacy_order.h"
#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/variables/form_tables.h"
#include "forms/callbacks.h"
#include "forms/form_data.h"
#include "forms/questions.h"
#include "generated/setup_layout.h"
#include "platform/boot_variables.h"
#include "platform/scope_exit.h"

namespace qorv {

Buffer gLanguageAtSetupStart;

namespace {

// The two passwords lie in front of the store's other settings.
constexpr size_t kPasswordFieldsSize = PasswordStoreLayout::kQuietBoot;

// What controls show of the language and the boot orders is not what the variables hold.
bool HasUsableDefault(const SetupControlRecord& control) {
  const VariableId variable = control.VariableIndex;
  return variable != VariableIndex::PlatformLang && variable != VariableIndex::BootOrder &&
         variable != VariableIndex::LegacyDevOrder && control.ValueWidth != 0 &&
         control.Opcode != nullptr;
}

void WriteDefault(VariableCacheTable& cache, const SetupControlRecord& control, ByteSpan value) {
  IgnoreStatus(
      CopyCacheBytes(cache, control.VariableIndex, GetQuestionVarOffset(control.Opcode), value));
}

void StartFromStoredValues() {
  StdDefaultsCache.Clear();
  MfgDefaultsCache.Clear();
  for (uint32_t index = 0; index < gVariableList.size(); ++index) {
    Buffer stored = GetSetupVariable(index);
    MfgDefaultsCache[index] = stored ? Buffer::Copy(stored) : Buffer();
    StdDefaultsCache[index] = std::move(stored);
  }
}

void ApplyDefaultsImage(const Variable& image, VariableCacheTable& cache) {
  const Buffer bytes = image.Value();
  const NvarStore store = NvarInitStore(bytes);
  for (uint32_t index = 0; index < gVariableList.size(); ++index)
    ApplyDefaultStoreVariable(index, store, cache[index]);
}

void LoadDefaultOrders() {
  for (const VariableIndex order :
       {VariableIndex::BootOrder, VariableIndex::LegacyDevOrder, VariableIndex::DriverOrder}) {
    MfgDefaultsCache[order] = {};
  }
  StdDefaultsCache[VariableIndex::BootOrder] = kDefaultBootOrderVariable.Value();
  StdDefaultsCache[VariableIndex::DriverOrder] = kDefaultDriverOrderVariable.Value();
  StdDefaultsCache[VariableIndex::LegacyDevOrder] =
      GetLegacyDevOrderDefault(kDefaultLegacyDevOrderVariable.Value());
}

Status CompletePasswordStore() {
  if (GetSetupVariable(VariableIndex::PasswordStore).size() >= PasswordStoreLayout::kSize)
    return Status::Success;
  std::array<uint8_t, PasswordStoreLayout::kSize> store{};
  CopyBytes(store, VariableCache.Bytes(VariableIndex::PasswordStore));
  RETURN_IF_ERROR(SetSetupVariable(VariableIndex::PasswordStore, store));
  ReplaceCacheEntry(StdDefaultsCache, VariableIndex::PasswordStore);
  ReplaceCacheEntry(MfgDefaultsCache, VariableIndex::PasswordStore);
  return Status::Success;
}

}  // namespace

void ApplyDefaultStoreVariable(VariableId variable, const NvarStore& store,
                               VariableCacheEntry& entry) {
  const SetupVariableRecord* record = GetVariableRecord(variable.Index());
  const auto value =
      record != nullptr ? NvarGetVariable(store, record->Name, record->Guid) : std::nullopt;
  if (!value) return;
  const bool keepPasswords = variable == VariableIndex::PasswordStore &&
                             std::min(value->size(), entry.size()) >= PasswordStoreLayout::kSize;
  if (entry.size() < value->size() && !entry.Resize(value->size())) return;
  const size_t start = keepPasswords ? kPasswordFieldsSize : 0;
  CopyBytes(entry.Span().subspan(start), value->subspan(start));
}

void ApplyPageDefaultsToCaches(const SetupPageRecord& page, uint32_t knownVariables) {
  for (const SetupControlRecord& control : PageControls(page)) {
    if (!HasUsableDefault(control)) continue;
    WriteDefault(MfgDefaultsCache, control, control.ManufacturingDefault());
    WriteDefault(StdDefaultsCache, control, control.StandardDefault());
    if (control.VariableIndex > knownVariables)
      WriteDefault(VariableCache, control, control.StandardDefault());
  }
}

Status LoadDefaultsCaches() {
  if (gVariableList.empty()) return Status::NotReady;
  StartFromStoredValues();
  for (const SetupPageRecord* page : gPageList) {
    if (page->Handle != nullptr) ApplyPageDefaultsToCaches(*page, kNoVariable);
  }
  ApplyDefaultsImage(kStdDefaultsVariable, StdDefaultsCache);
  ApplyDefaultsImage(kMfgDefaultsVariable, MfgDefaultsCache);
  return Status::Success;
}

Buffer GetLegacyDevOrderDefault(ByteSpan defaults) {
  Buffer stored = kLegacyDevOrderVariable.Value();
  if (defaults.empty() || stored.size() != defaults.size()) return {};
  auto [unused, intact] = ParseLegacyDevOrder(defaults);
  ByteWriter arranged;
  for (const LegacyDevOrderRecord& group : ParseLegacyDevOrder(stored).Groups) {
    const auto match =
        std::ranges::find(unused, group.DeviceType, &LegacyDevOrderRecord::DeviceType);
    if (match == unused.end() && !intact) return {};
    if (match == unused.end()) continue;
    match->AppendTo(arranged);
    unused.erase(match);
  }
  return arranged.Size() == stored.size() ? Buffer::Copy(arranged.Span()) : std::move(stored);
}

Status LoadSetupDefaults() {
  RETURN_IF_ERROR(LoadDefaultsCaches());
  gLanguageAtSetupStart = GetSetupVariable(VariableIndex::PlatformLang);
  LoadDefaultOrders();
  CallHook(HOOK_AFTER_LOAD_DEFAULTS_CACHE);
  return Status::Success;
}

Status PrepareSetupSession() {
  const ScopeExit freeStoredValues(FreeNvramVariableCopy);
  RETURN_IF_ERROR(ParseAllFormSets());
  InvokeAllQuestionCallbacks(efi::BrowserAction::FormOpen);
  RETURN_IF_ERROR(LoadSetupDefaults());
  RETURN_IF_ERROR(BuildVariableCache(&StdDefaultsCache));
  InvokeAllQuestionCallbacks(efi::BrowserAction::Retrieve);
  return CompletePasswordStore();
}

}  // namespace qorv
