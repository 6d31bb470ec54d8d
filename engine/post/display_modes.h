#pragma once

#include "engine/screen/graphics_screen.h"

namespace qorv {

// Of two modes equally far from the size, the later one.
void SelectClosestGopMode(Resolution size);
// NotFound when no mode of that size can be set.
Status SetGopModeToResolution(Resolution size);
// The monitor's preferred mode, else 1024 by 768, else 800 by 600.
Status SetGopModeFromEdid();
// Sets the mode that fits the monitor best and clears the screen. A monitor that describes itself
// is left alone unless the quiet-boot setting asks for its native mode.
void SelectDisplayModeFromEdid();

}  // namespace qorv
