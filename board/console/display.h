#pragma once

#include "platform/efi/graphics_output.h"

namespace qorv::board {

// Offers the adapter's modes that the board's monitor shows, with that monitor's EDID. The machine
// switch "display", such as "1920x1080", stands for a monitor that has only that mode.
Status InstallDisplay(efi::Handle image);

efi::GraphicsOutputProtocol& Display();

}  // namespace qorv::board
