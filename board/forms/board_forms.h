#pragma once

#include "platform/status.h"

namespace qorv::board {

// Registers the main form set from the firmware volume, with the callbacks that serve it.
Status InstallForms();

}  // namespace qorv::board
