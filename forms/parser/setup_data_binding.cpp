#include "forms/parser/setup_data_binding.h"

#include <algorithm>

#include "forms/form_data.h"
#include "forms/parser/form_sets.h"
#include "forms/parser/root_page.h"
#include "forms/parser/table_builder.h"
#include "forms/questions.h"
#include "forms/refresh_events.h"

namespace qorv {
namespace {

// Those of the page's records that lie inside the control area.
std::vector<const SetupControlRecord*> CompiledControls(const SetupPageRecord& page) {
  const ByteSpan area = gSetupDataTables.ControlArea;
  std::vector<const SetupControlRecord*> controls;
  for (const size_t offset : page.ControlOffsets()) {
    if (offset + sizeof(SetupControlRecord) > area.size()) continue;
    if (reinterpret_cast<uintptr_t>(&area[offset]) % alignof(SetupControlRecord) != 0) continue;
    const auto* control = reinterpret_cast<const SetupControlRecord*>(&area[offset]);
    if (offset + control->RecordSize() <= area.size()) controls.push_back(control);
  }
  return controls;
}

// Turns a compiled control's offsets into pointers. Empty when one of them misses an opcode.
std::optional<SetupControlRecord> Rebase(SetupControlRecord control, FormPackage& package) {
  const auto opcodeOffset = reinterpret_cast<uintptr_t>(control.Opcode);
  const auto conditionDistance = reinterpret_cast<uintptr_t>(control.Condition);
  if (opcodeOffset != 0) {
    control.Opcode = package.OpcodeAt(opcodeOffset);
    if (!control.Opcode) return std::nullopt;
  }
  if (conditionDistance != 0) {
    control.Condition = package.OpcodeAt(opcodeOffset + conditionDistance);
    if (!control.Condition) return std::nullopt;
  }
  return control;
}

bool HasCompiledLength(const FormSetEntry& entry) {
  const auto& keys = gSetupDataTables.FormSetKeys;
  const auto lengths = gSetupDataTables.FormSetLengths;
  for (size_t id = 1; id < keys.size(); ++id) {
    if (keys[id] != entry.Key) continue;
    if (id > lengths.size() || lengths[id - 1].PackageLength != entry.Package->Length())
      return false;
  }
  return true;
}

// The live form set of each compiled page; null where there is none or it has changed.
std::vector<FormSetEntry*> MatchFormSets() {
  const auto& pages = gSetupDataTables.Pages;
  std::vector<FormSetEntry*> entries(pages.size());
  std::vector<FormSetEntry*> stale;
  for (size_t id = kRootPageId + 1; id < pages.size(); ++id) {
    FormSetEntry* entry = entries[id] =
        FindFormSetEntry(GetFormSetKey(*pages[id]), pages[id]->FormId);
    if (!entry) continue;
    const auto controls = CompiledControls(*pages[id]);
    const auto fits = [&](const auto* control) {
      return Rebase(*control, *entry->Package).has_value();
    };
    if (!HasCompiledLength(*entry) || !std::all_of(controls.begin(), controls.end(), fits))
      stale.push_back(entry);
  }
  for (FormSetEntry* entry : stale)
    std::replace(entries.begin(), entries.end(), entry, static_cast<FormSetEntry*>(nullptr));
  return entries;
}

Status BindControl(const SetupControlRecord& compiled, FormSetEntry& entry,
                   std::vector<uint32_t>& offsets) {
  SetupControlRecord control = *Rebase(compiled, *entry.Package);
  control.Handle = entry.Handle;
  if (control.Opcode && control.Opcode->Op == IfrOp::Checkbox)
    control.Type = GetCheckboxControlType(control);

  if (SetupVariableRecord* variable = GetVariableRecord(control.VariableIndex)) {
    if (!variable->Handle) variable->Handle = entry.Handle;
    // As in a parsed form, the name's id gives way to the value's offset.
    efi::IfrQuestion* question = AsQuestion(control.Opcode);
    if (question && (variable->Kind & VARIABLE_KIND_NAME_VALUE)) question->VarStoreInfo = 0;
  }

  const auto offset = AppendControlRecord(control, compiled.Bytes().subspan(sizeof compiled));
  if (!offset) return Status::OutOfResources;
  offsets.push_back(*offset);
  // Without its event a question still works; it is only not refreshed.
  if (control.Has(CONTROL_FLAG_REFRESH_ID))
    IgnoreStatus(RegisterRefreshEvent(*gControlData[*offset]));
  return Status::Success;
}

Status BindPage(uint16_t id, FormSetEntry* entry) {
  const SetupPageRecord& compiled = *gSetupDataTables.Pages[id];
  SetupPageRecord page = compiled;
  page.PageId = id;
  page.Handle = entry ? entry->Handle : nullptr;
  if (!entry) return StorePageRecord(page, {});

  entry->Bound = true;
  std::vector<uint32_t> offsets;
  for (const SetupControlRecord* control : CompiledControls(compiled)) {
    RETURN_IF_ERROR(BindControl(*control, *entry, offsets));
  }
  RETURN_IF_ERROR(StorePageRecord(page, offsets));
  const auto matches = [&](const FormLink& link) { return link.Matches(page); };
  return std::any_of(RootLinkTable.begin(), RootLinkTable.end(), matches) ? AddRootLink(page)
                                                                          : Status::Success;
}

}  // namespace

Status BindSetupData() {
  const auto& pages = gSetupDataTables.Pages;
  StartTables();
  for (SetupVariableRecord* variable : gSetupDataTables.Variables) {
    if (!AppendVariableRecord(*variable)) return Status::OutOfResources;
  }
  RETURN_IF_ERROR(StartRootPage(pages.empty() ? std::vector<const SetupControlRecord*>()
                                              : CompiledControls(*pages[kRootPageId])));

  const auto entries = MatchFormSets();
  for (size_t id = kRootPageId + 1; id < pages.size(); ++id)
    RETURN_IF_ERROR(BindPage(id, entries[id]));
  return Status::Success;
}

bool IsSetupDataFormSet(const Guid& formSetGuid) {
  const auto& pages = gSetupDataTables.Pages;
  return std::any_of(pages.begin(), pages.end(),
                     [&](const auto* page) { return GetFormSetKey(*page).Guid == formSetGuid; });
}

}  // namespace qorv
