// Page 0, which links to the top-level pages of all form sets. It has no form set of its own.
#pragma once

#include <span>

#include "engine/variables/setup_records.h"
#include "platform/status.h"

namespace qorv {

// Makes the root page from the setup data's, whose controls are given, and points its links at
// the live form sets. It is the first record of both the page and the control table.
Status StartRootPage(std::span<const SetupControlRecord* const> controls);

// Links a page of the RootLinkTable under its title.
Status AddRootLink(const SetupPageRecord& page);

// Links the first page of a parsed form set, or moves the link that its handle already has.
Status AddFormSetRootLink(efi::HiiHandle handle, uint16_t firstPageId);

void FreeRootPage();

}  // namespace qorv
