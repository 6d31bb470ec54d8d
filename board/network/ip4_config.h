#pragma once

#include "platform/efi/types.h"

namespace qorv::board {

// Installs the IPv4 Config protocol on a device, over its DHCP driver. Unlike its successor in the
// stock firmware, it stores nothing, so later boots do not go on asking for a lease.
Status InstallIp4Config(efi::Handle device, efi::Handle image);

}  // namespace qorv::board
