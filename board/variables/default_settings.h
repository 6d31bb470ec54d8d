#pragma once

#include "platform/status.h"

namespace qorv::board {

// Publishes the volume's two streams of default settings, and gives each settings variable that is
// missing, as at the first start, its standard default.
Status InstallDefaultSettings();

}  // namespace qorv::board
