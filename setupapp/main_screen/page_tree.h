// How the forms' pages relate to each other.
#pragma once

#include <cstdint>
#include <string>

#include "engine/variables/setup_records.h"

namespace qorv {

// The live page of that form of the main form set, or null.
SetupPageRecord* FindSetupPageByFormId(uint16_t formId);
bool IsInMainFormSet(const SetupPageRecord& page);

// False for pages without a form set, the root pages and the forms that setup never shows.
bool CanBeShown(const SetupPageRecord& page);

// Null for a top-level page.
SetupPageRecord* ParentPageOf(const SetupPageRecord& page);
const SetupPageRecord& TopLevelPageOf(const SetupPageRecord& page);
// A top-level page that is offered on its own.
bool IsTabPage(const SetupPageRecord& page);

std::u16string TitleOf(const SetupPageRecord& page);
// The titles from the top-level page down to this one.
std::u16string GetPagePathText(const SetupPageRecord& page);
inline constexpr char16_t kPagePathSeparator = u'\\';

}  // namespace qorv
