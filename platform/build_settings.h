#pragma once

#include <cstdint>
#include <string_view>

// What a board maker chooses when building the driver. The values are in
// driver/build_settings.cpp.

namespace qorv {}  // namespace qorv
