#pragma once

#include "platform/status.h"

namespace qorv::board {

// Until the operating system takes over, a power-cycle reset is a cold reset that leaves a mark.
Status InstallPowerCycleReset();

// Whether this boot is the first since the machine was switched on.
bool IsFirstBoot();
// Whether it follows a power-cycle reset.
bool FollowsPowerCycleReset();

}  // namespace qorv::board
