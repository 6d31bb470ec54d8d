#pragma once

#include "platform/status.h"

namespace qorv::board {

// Serves the image sets of the firmware volumes through ImageResourceProtocol.
Status InstallImageResource();

}  // namespace qorv::board
