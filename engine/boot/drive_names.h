// What the user is told about the disk behind a boot option.
#pragma once

#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/efi/types.h"

namespace qorv {

// Adds its drive to the description of each option that names a partition.
// An element of HOOK_BEFORE_ENTER_SETUP.
void RenameBootOptions();

// "Loader (P2: Disk model)". None when there is nothing to add to the description.
std::optional<std::u16string> BuildBootOptionDriveName(ByteSpan shortPath,
                                                       std::u16string_view description);

// " (512MB) " for the whole disk that the path leads to; none without a medium.
std::optional<std::u16string> FormatDiskSizeText(ByteSpan path);
// The same, but only for ATA and USB disks.
std::optional<std::u16string> GetDevicePathDiskSizeText(ByteSpan path);

// The disk that a partition lies on; any other handle gives itself.
efi::Handle GetWholeDiskHandle(efi::Handle handle);

// Empty when no driver names the disk.
std::u16string GetDriveControllerName(efi::Handle handle);
std::optional<uint16_t> GetSataPortNumber(efi::Handle disk);

}  // namespace qorv
