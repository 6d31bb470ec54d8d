#pragma once

#include "platform/efi/types.h"

namespace qorv::board {

// Installs the PointerInputProtocol over the USB mice and tablets, those plugged in later
// included. It is there even without a device, so that setup can be used by keyboard alone.
Status InstallPointerInput(efi::Handle image);

}  // namespace qorv::board
