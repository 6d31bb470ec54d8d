#pragma once

#include "platform/status.h"

namespace qorv {

// HOOK_BEFORE_EFI_BOOT: puts the ACPI and SMBIOS entry points where older loaders search for them.
Status CopyAcpiAndSmbiosToLegacyRegion();
// HOOK_BEFORE_LEGACY_BOOT: removes that ACPI copy again, as the Legacy BIOS places its own.
void ClearLegacyRegionBeforeLegacyBoot();

}  // namespace qorv
