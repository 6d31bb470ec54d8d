#pragma once

#include "platform/status.h"

// These follow the stored tuning settings, so the first start's defaults must be in place.
namespace qorv::board {

// Simulated sensors, and the fan controller behind them.
Status InstallSensors();

// CpuInfoProtocol and MemoryInfoProtocol.
Status InstallMachineInformation();

}  // namespace qorv::board
