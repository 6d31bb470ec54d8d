// Keeps "LegacyDevOrder" in step with the boot options and the Legacy BIOS's table of devices.
#pragma once

#include "engine/boot/legacy_order.h"
#include "platform/efi/legacy_bios.h"

namespace qorv {

// Gives each legacy option its group and its devices' names, and stores the groups in boot order.
// Options without a group leave "BootOrder".
void BuildLegacyBootOptions();

// Replaces the cached groups by the default ones, arranged as the stored boot order has them.
void SyncBootOrderWithLegacyDevOrder(Buffer& cachedOrder, ByteSpan defaultOrder);

// Stores the cached groups, arranged likewise, and the paths of their disabled devices.
Status WriteBootOrderVariables(Buffer& cachedOrder);

// Whether the option stands for the group whose first device is `device`.
bool BootOptionMatchesVariable(const BootOptionEntry& option, const LegacyDevOrderRecord& group,
                               efi::Handle device);

// A device that cannot be recognised by its path counts as listed.
bool IsDeviceInDisabledDevs(const efi::BbsEntry& device);

}  // namespace qorv
