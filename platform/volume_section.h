#pragma once

#include "platform/efi/firmware_volume.h"
#include "platform/pool.h"

namespace qorv {

// One section of a file in the given firmware volume, without its header.
Status ReadVolumeSection(const efi::FirmwareVolume2Protocol& volume, const Guid& file,
                         efi::SectionType type, size_t instance, Buffer& contents);

// The same from the first firmware volume that has it; false when none does.
Buffer FindVolumeSection(const Guid& file, efi::SectionType type, size_t instance = 0);

}  // namespace qorv
