#pragma once

#include <array>
#include <cstdint>

namespace qorv::board {

using Edid = std::array<uint8_t, 128>;

// An EDID 1.4 block for a digital monitor whose preferred timing is this size at 60 Hz.
Edid BuildEdid(uint32_t width, uint32_t height);

}  // namespace qorv::board
