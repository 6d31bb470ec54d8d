#pragma once

#include "platform/efi/types.h"

namespace qorv::board {

// Before any device is connected: while "NetworkStackVar" says off, keeps the firmware's network
// drivers away from every adapter.
Status ApplyNetworkStackSetting(efi::Handle image);

// After the devices are connected: adds to their network stacks what the internet update expects.
Status InstallNetwork(efi::Handle image);

}  // namespace qorv::board
