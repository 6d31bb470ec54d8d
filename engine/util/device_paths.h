#pragma once

#include "platform/device_path.h"

namespace qorv {

// The nodes of both paths and one end node. Either path may be empty.
std::vector<uint8_t> AppendDevicePathDup(ByteSpan first, ByteSpan second);

// The path of a file on the device; with a null device, of the file alone.
std::vector<uint8_t> AppendFilePathNode(efi::Handle device, std::u16string_view fileName);

}  // namespace qorv
