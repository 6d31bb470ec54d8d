// The life of the run-time tables of engine/variables/form_tables.h.
#pragma once

#include <array>
#include <optional>

#include "engine/variables/form_tables.h"
#include "platform/status.h"

namespace qorv {

// Names a form; a null handle matches any.
struct FormLink {
  Guid FormSetGuid;
  uint16_t FormId;
  efi::HiiHandle Handle = nullptr;

  bool Matches(const SetupPageRecord& page) const;
};

inline constexpr Guid kMainFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

// The forms that the root page links to although they have a parent.
extern const std::array<FormLink, 7> RootLinkTable;

// Joins the setup data to the registered form sets, parses those that it does not describe, and
// starts to watch for changes (forms/dynamic_pages.h). Earlier run-time tables are freed first.
Status ParseAllFormSets();

// Closes the refresh events, frees the run-time tables and puts the setup data's own back.
void FreeFormData();

// The first live page of that form, or null.
SetupPageRecord* FindPageByForm(const Guid& formSetGuid, uint16_t formId);

// The index of the variable that a form set declared under that id.
std::optional<uint32_t> FindVariableByVarstoreId(uint16_t varstoreId, efi::HiiHandle handle);

struct FormSetTexts {
  StringId Title;
  StringId Help;
};
std::optional<FormSetTexts> GetFormSetTitleHelp(efi::HiiHandle handle);

}  // namespace qorv
