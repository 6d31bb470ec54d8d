#pragma once

#include "platform/efi/types.h"

namespace qorv::board {

// Makes the device's IPv4 instances understand PppoeIp4ConfigData.
void AddPppoeToIp4(efi::Handle device);

}  // namespace qorv::board
