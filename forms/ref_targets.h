// Links that lead out of their form set.
#pragma once

#include <string>

#include "engine/variables/setup_records.h"

namespace qorv {

// Sets the target of every such link; the tables must be complete.
void ResolveRefTargets();

// Makes `parentPageId` the page's parent, unless that page lies below it.
void SetParentPage(SetupPageRecord& page, uint16_t parentPageId);

// The device path of the driver that registered the package list, as text; empty without one.
std::u16string HandleDevicePathText(efi::HiiHandle handle);

}  // namespace qorv
