#pragma once

#include "platform/efi/types.h"
#include "platform/status.h"

namespace qorv::board {

// Makes the board's text console, of 80 by 25 or 100 by 31 cells, the system's. Unlike the stock
// one it leaves the display mode alone and gives a wide glyph two cells. What it prints also goes
// to the debug log, as "console: text".
Status InstallTextOutput(efi::Handle& console);

}  // namespace qorv::board
