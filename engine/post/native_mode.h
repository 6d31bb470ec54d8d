#pragma once

#include "platform/status.h"

namespace qorv {

// Sets the monitor's preferred mode, else 1024 by 768, else 800 by 600.
Status SetGopModeFromEdid();
// Sets the mode that fits the monitor best and clears the screen. A monitor that describes itself
// is left alone unless the quiet-boot setting asks for its native mode.
void SelectDisplayModeFromEdid();

}  // namespace qorv
