// Texts made from device paths.
#pragma once

#include <optional>
#include <string>

#include "platform/bytes.h"

namespace qorv {

namespace efi {
struct HddInfo;
}

inline constexpr size_t kMaxDeviceNameLength = 51;

// Where a legacy device is attached, such as "USB 2". `ideChannels` may be empty.
std::optional<std::u16string> DevicePathToBootName(ByteSpan path, uint16_t bbsIndex,
                                                   std::span<const efi::HddInfo> ideChannels);

// A compact form of the whole path, such as "PCI(1F|2)\ATA(Pri,Ma)\".
std::u16string DevicePathToShortText(ByteSpan path);

}  // namespace qorv
