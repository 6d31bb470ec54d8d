#pragma once

#include "platform/efi/types.h"

namespace qorv::board {

// The board's own image handle.
extern efi::Handle gBoardImage;

// Publishes the firmware volume, installs the board's protocols and starts the drivers.
Status BringUp(efi::Handle image);

// Hands the machine to the setup driver, which boots it. Returns only when that is impossible.
Status RunBootPhase();

// The board's entry point: both of the above. It runs from an option ROM and never returns, so the
// stock firmware's own boot manager never starts.
extern "C" Status BoardMain(efi::Handle image);

}  // namespace qorv::board
