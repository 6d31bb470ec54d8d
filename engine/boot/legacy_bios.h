// The Legacy BIOS's table of boot devices, and the priorities in it that decide a legacy boot.
#pragma once

#include <span>

#include "engine/boot/boot_options.h"
#include "platform/efi/legacy_bios.h"

namespace qorv {

// Null on a platform without compatibility support.
efi::LegacyBiosProtocol* LocateLegacyBios();

struct BbsInfo {
  std::span<efi::BbsEntry> Devices;
  std::span<const efi::HddInfo> IdeChannels;

  // Indexes come from a variable, so they may be wrong: null.
  efi::BbsEntry* Find(size_t index) const {
    return index < Devices.size() ? &Devices[index] : nullptr;
  }
};
Status GetBbsInfo(BbsInfo& info);

// Numbers the devices of the legacy options in `remainingOrder`, or without one those of `option`.
void SetLegacyBootPriorities(const BootOptionEntry& option,
                             std::span<const uint16_t> remainingOrder);

// Puts one device of the option's group first and all others behind it, in boot order.
Status PrioritizeLegacyBootDevice(const BootOptionEntry& option, size_t device);

}  // namespace qorv
