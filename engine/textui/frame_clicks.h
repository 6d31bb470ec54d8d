#pragma once

#include <memory>
#include <vector>

#include "engine/textui/ui_hot_objects.h"

namespace qorv {

// The frames' regions in both geometries. A right click on the controls asks whether to leave; a
// click on a line of the key help does what the line says.
std::vector<std::unique_ptr<UiHotClick>> CreateFrameClickRegions();

}  // namespace qorv
