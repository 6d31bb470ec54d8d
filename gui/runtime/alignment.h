#pragma once

#include <cstdint>

namespace qorv {

// A place along one axis. Near is left or top; None leaves the position alone.
enum class Alignment : uint8_t { Near = 0, Center = 1, Far = 2, None = 3 };

}  // namespace qorv
