// Short-form device paths name a partition or a USB device wherever it is plugged in.
#pragma once

#include <vector>

#include "platform/bytes.h"
#include "platform/efi/types.h"

namespace qorv {

// The full form of a path that starts at a partition; empty when that partition is not present.
std::vector<uint8_t> FindBlockIoForDevicePath(ByteSpan shortPath);

// For a path that starts with a USB class or WWID node: the first file system on such a device from
// which the removable-media boot file loads. Otherwise null.
efi::Handle FindUsbBootFileSystem(ByteSpan shortPath);

}  // namespace qorv
