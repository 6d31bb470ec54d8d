#pragma once

#include "platform/efi/types.h"
#include "platform/status.h"

namespace qorv::board {

// Takes the display and the keyboards over from the stock firmware, and makes one handle with the
// board's text console, key input and console control the system's console.
Status InstallConsole(efi::Handle image);

}  // namespace qorv::board
