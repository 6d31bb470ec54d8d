#pragma once

#include <cstdint>
#include <span>

// What the kit needs from the layers above it.

namespace qorv::kit {

// The TrueType file behind the default typeface.
std::span<const uint8_t> GetDefaultFontFile();

}  // namespace qorv::kit
