// The form sets of the present session, one for each HII handle that has forms.
#pragma once

#include <optional>
#include <vector>

#include "engine/variables/setup_records.h"
#include "forms/ifr/form_package.h"

namespace qorv {

struct FormSetEntry {
  efi::HiiHandle Handle = nullptr;
  std::optional<FormPackage> Package;  // Empty once the form set was removed.
  FormSetKey Key{};
  bool Bound = false;  // Its pages are in the tables, from the setup data or parsed.

  bool Counted = false;  // "DynamicPageCount" includes it.

  void SetPackage(FormPackage package);
};

extern std::vector<FormSetEntry> gFormSetEntries;

// While SendForm runs: the only handles that the session shows, and the form set asked for.
extern std::vector<efi::HiiHandle> gSendFormHandles;
extern std::optional<Guid> gSendFormGuid;

// Fills gFormSetEntries from gSendFormHandles, or else from the whole HII database.
void ListFormHandles();

// Null when there is none.
FormSetEntry* FindFormSetEntry(const FormSetKey& key, uint16_t formId);
FormSetEntry* FindFormSetEntry(efi::HiiHandle handle);

// The GUID, class and subclass of a FORM_SET.
FormSetKey GetFormSetClass(const IfrOpHeader& formSet);

}  // namespace qorv
