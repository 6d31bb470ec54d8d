#pragma once

#include <vector>

#include "engine/screen/graphics_screen.h"

namespace qorv {

struct DisplayMode {
  uint32_t Number;
  Resolution Size;
};

// The modes that can be queried, in order.
std::vector<DisplayMode> ListDisplayModes(efi::GraphicsOutputProtocol* display);

// Of two modes equally far from the size, the later one.
void SelectClosestGopMode(Resolution size);
// NotFound when no mode of that size can be set.
Status SetGopModeToResolution(Resolution size);

}  // namespace qorv
