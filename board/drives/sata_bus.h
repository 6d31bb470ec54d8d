#pragma once

#include "platform/status.h"

namespace qorv::board {

// The SataBusProtocol over the SecureDrives. It knows IDENTIFY DEVICE and the commands of a secure
// erase, which overwrites the whole disk with zeros. Each command is logged.
Status InstallSataBus();

}  // namespace qorv::board
