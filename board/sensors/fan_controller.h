#pragma once

#include "platform/protocols/hardware_monitor.h"

namespace qorv::board {

// Has the controller take the fan records whenever setup installs them.
Status StartFanController();

// How hard the controller drives the fan at that temperature: at full duty until it has a record.
uint32_t FanDutyAt(FanNumber fan, uint32_t celsius);

}  // namespace qorv::board
