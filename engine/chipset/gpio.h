#pragma once

#include <cstdint>
#include <span>

#include "platform/status.h"

namespace qorv {

// The family of the platform controller hub, as the tag in a pad id names it.
enum class PchFamily : uint8_t { Desktop = 1, LowPower = 2, Unknown = 3 };

// Bits 24 to 31: the family; 16 to 23: the group; 0 to 15: the pad within the group.
enum class GpioPad : uint32_t;

struct GpioGroup {
  uint8_t SidebandPort;
  uint16_t OwnershipOffset;
  uint16_t PadConfigOffset;
  uint16_t PadCount;
};

PchFamily GetPchGeneration();
std::span<const GpioGroup> GetGpioGroupTable();
bool IsValidGpioPad(GpioPad pad);

// These give InvalidParameter for a pad that the hub does not have.
// Owner 0 is the host.
Status GetGpioPadOwnership(GpioPad pad, uint32_t& owner);
Status ReadGpioPadConfig(GpioPad pad, uint32_t& value);
// The input level, 0 or 1. Unsupported when the host does not own the pad.
Status GpioGetInputState(GpioPad pad, uint32_t& state);

}  // namespace qorv
