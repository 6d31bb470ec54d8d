#pragma once

#include "platform/status.h"

namespace qorv::board {

// The switch `boot-mode=0x12` (flash update) or `boot-mode=0x20` (recovery) makes the first boot
// after switching on one of that mode, and requests setup. The machine file `capsule` is then left
// in memory as an operating system's update would be.
Status InstallUpdateBootMode();

}  // namespace qorv::board
