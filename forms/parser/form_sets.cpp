#include "forms/parser/form_sets.h"

namespace qorv {

std::vector<FormSetEntry> gFormSetEntries;
std::vector<efi::HiiHandle> gSendFormHandles;
std::optional<Guid> gSendFormGuid;

void FormSetEntry::SetPackage(FormPackage package) {
  Package = std::move(package);
  Key = GetFormSetClass(Package->FormSet());
}

void ListFormHandles() {
  for (const efi::HiiHandle handle :
       gSendFormHandles.empty() ? ListAllHiiHandles() : gSendFormHandles) {
    if (auto package = ExportFormPackage(handle)) {
      gFormSetEntries.push_back({.Handle = handle});
      gFormSetEntries.back().SetPackage(std::move(*package));
    }
  }
}

FormSetEntry* FindFormSetEntry(const FormSetKey& key, uint16_t formId) {
  for (FormSetEntry& entry : gFormSetEntries) {
    if (entry.Package && entry.Key == key && entry.Package->HasForm(formId)) return &entry;
  }
  return nullptr;
}

FormSetEntry* FindFormSetEntry(efi::HiiHandle handle) {
  for (FormSetEntry& entry : gFormSetEntries) {
    if (entry.Handle == handle) return &entry;
  }
  return nullptr;
}

FormSetKey GetFormSetClass(const IfrOpHeader& formSet) {
  FormSetKey key{formSet.As<efi::IfrFormSet>().Guid.Value()};
  for (const IfrOpHeader& opcode : InsideScope(formSet)) {
    if (opcode.Op != IfrOp::Guid || opcode.Length() < sizeof(efi::IfrClassExtension)) continue;
    const auto& extension = opcode.As<efi::IfrClassExtension>();
    if (extension.Code == efi::IfrClassExtension::kClass) key.Class = extension.Value;
    if (extension.Code == efi::IfrClassExtension::kSubclass) {
      key.Subclass = extension.Value;
      break;
    }
  }
  return key;
}

}  // namespace qorv
