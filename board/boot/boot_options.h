#pragma once

#include "platform/status.h"

namespace qorv::board {

// Adds a boot option for each bootable medium that has none, removes those of media that were taken
// out and those that lead into the stock firmware, and publishes the default orders.
Status InstallBootOptions();

}  // namespace qorv::board
