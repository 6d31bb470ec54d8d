#include "forms/parser/varstore_map.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "forms/parser/table_builder.h"
#include "platform/efi/runtime_services.h"
#include "platform/text.h"

namespace qorv {
namespace {

constexpr uint16_t kSetupVarstoreId = 0;
constexpr uint32_t kMainVariable = 0;
constexpr uint32_t kUnstoredKind = VARIABLE_KIND_NEVER_STORED | VARIABLE_KIND_CACHE_ONLY;

template <typename Predicate>
std::optional<uint32_t> FindVariable(const Guid& guid, Predicate matches) {
  for (uint32_t index = 0; index < gVariableList.size(); ++index) {
    if (gVariableList[index]->Guid == guid && matches(index, *gVariableList[index])) return index;
  }
  return std::nullopt;
}

std::optional<uint32_t> FindSetupVariable(const Guid& formSetGuid) {
  return FindVariable(formSetGuid, [](uint32_t, const SetupVariableRecord& variable) {
    return ViewOf(variable.Name) == u"Setup" || ViewOf(variable.Name) == u"setup";
  });
}

template <typename Layout>
void ReadName(SetupVariableRecord& variable, const IfrOpHeader& opcode) {
  CopyText(variable.Name, Widen(AsciiFromBytes(BytesAfter<Layout>(opcode))));
}

SetupVariableRecord ReadDeclaration(const IfrOpHeader& opcode) {
  SetupVariableRecord variable{};
  if (opcode.Op == IfrOp::Varstore) {
    const auto& store = opcode.As<efi::IfrVarstore>();
    variable = {.Guid = store.Guid.Value(), .VarstoreId = store.VarStoreId, .Size = store.Size};
    ReadName<efi::IfrVarstore>(variable, opcode);
  } else if (opcode.Op == IfrOp::VarstoreEfi) {
    const auto& store = opcode.As<efi::IfrVarstoreEfi>();
    variable = {.Guid = store.Guid.Value(),
                .Attributes = store.Attributes,
                .VarstoreId = store.VarStoreId,
                .Kind = VARIABLE_KIND_EFI};
    if (opcode.Length() >= sizeof store) variable.Size = store.Size;
    ReadName<efi::IfrVarstoreEfi>(variable, opcode);
  } else {
    const auto& store = opcode.As<efi::IfrVarstoreNameValue>();
    variable = {.Guid = store.Guid.Value(),
                .VarstoreId = store.VarStoreId,
                .Kind = VARIABLE_KIND_NAME_VALUE};
  }
  return variable;
}

// The variable that DeclareSetupVariable makes for questions without a store.
bool IsScratch(const SetupVariableRecord& variable) {
  return variable.Kind == kUnstoredKind && variable.Size == 0;
}

bool IsSameStore(const SetupVariableRecord& a, const SetupVariableRecord& b) {
  return a.Handle == b.Handle && a.VarstoreId == b.VarstoreId &&
         (a.Kind & ~kUnstoredKind) == (b.Kind & ~kUnstoredKind);
}

bool CanBeRedeclared(uint32_t index, const SetupVariableRecord& known,
                     const SetupVariableRecord& declared) {
  if (ViewOf(known.Name) != ViewOf(declared.Name)) return false;
  return known.Handle == declared.Handle || index == kMainVariable ||
         IsDirectVariable(index, known) || (!known.Handle && known.Size == declared.Size);
}

void Redeclare(uint32_t index, const SetupVariableRecord& declared) {
  SetupVariableRecord& known = *gVariableList[index];
  // No opcode can say that a variable must never be written, so the setup data's word stands.
  const bool compiled = index < gSetupDataTables.Variables.size();
  known.Kind = declared.Kind | (compiled ? known.Kind & kUnstoredKind : 0);
  known.Handle = declared.Handle;
  known.VarstoreId = declared.VarstoreId;
  if (declared.Size != 0) known.Size = declared.Size;
}

}  // namespace

Status VarstoreMap::DeclareSetupVariable(const Guid& formSetGuid) {
  auto index = FindSetupVariable(formSetGuid);
  if (!index) {
    index = AppendVariableRecord({.Guid = formSetGuid,
                                  .Name = u"Setup",
                                  .Attributes = efi::kStoredRuntime,
                                  .Kind = kUnstoredKind});
  }
  if (!index) return Status::OutOfResources;
  entries_.push_back({kSetupVarstoreId, *index, false});
  return Status::Success;
}

Status VarstoreMap::ParseVarstore(const IfrOpHeader& opcode) {
  SetupVariableRecord declared = ReadDeclaration(opcode);
  declared.Handle = handle_;
  const bool namedByQuestions = declared.Kind != 0 && declared.Name[0] == 0;

  auto index =
      FindVariable(declared.Guid, [&](uint32_t position, const SetupVariableRecord& known) {
        return namedByQuestions ? IsSameStore(known, declared)
                                : CanBeRedeclared(position, known, declared);
      });
  if (index) {
    Redeclare(*index, declared);
  } else {
    index = AppendVariableRecord(declared);
  }
  if (!index) return Status::OutOfResources;
  entries_.push_back({static_cast<uint16_t>(declared.VarstoreId), *index, namedByQuestions});
  return Status::Success;
}

uint32_t VarstoreMap::ResolveQuestionVariable(efi::IfrQuestion& question, uint16_t width) {
  const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const auto& candidate) {
    return candidate.VarstoreId == question.VarStoreId;
  });
  if (entry == entries_.end()) return kNoVariable;
  const uint32_t index = entry->VariableIndex;
  // Without a store the offset means nothing, and drivers that make their opcodes leave it 0.
  if (question.VarStoreInfo == efi::IfrQuestion::kNoOffset || IsScratch(*gVariableList[index]))
    return ResolveUnstoredValue(index, question, width);
  if (entry->NamedByQuestions) return ResolveNamedValue(index, question, width);

  SetupVariableRecord& variable = *gVariableList[index];
  if (index != kMainVariable && variable.Kind != 0) variable.VarStoreInfo = question.VarStoreInfo;
  return index;
}

// Each name is a variable of its own. The first takes over the store's nameless record.
uint32_t VarstoreMap::ResolveNamedValue(uint32_t storeIndex, efi::IfrQuestion& question,
                                        uint16_t width) {
  SetupVariableRecord value = *gVariableList[storeIndex];
  value.VarStoreInfo = question.VarStoreInfo;
  value.Size = width;
  question.VarStoreInfo = 0;
  const auto name = GetHiiString(handle_, static_cast<StringId>(value.VarStoreInfo));
  if (!name || name->empty()) return storeIndex;
  CopyText(value.Name, *name);

  const auto index = FindVariable(value.Guid, [&](uint32_t, const SetupVariableRecord& known) {
    return IsSameStore(known, value) &&
           (known.Name[0] == 0 || ViewOf(known.Name) == ViewOf(value.Name));
  });
  if (!index) return AppendVariableRecord(value).value_or(kNoVariable);
  *gVariableList[*index] = value;
  return *index;
}

// A question that only its driver's callback keeps still needs a place of its own in the cache.
uint32_t VarstoreMap::ResolveUnstoredValue(uint32_t index, efi::IfrQuestion& question,
                                           uint16_t width) {
  if (!IsScratch(*gVariableList[index]) || unstoredBytes_ + width >= efi::IfrQuestion::kNoOffset)
    return kNoVariable;
  question.VarStoreInfo = unstoredBytes_;
  unstoredBytes_ += width;
  return index;
}

}  // namespace qorv
