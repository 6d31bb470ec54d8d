#pragma once

#include <cstdint>
#include <optional>

namespace qorv::board {

// The clocks and voltages with which the board has started.
struct OperatingPoint {
  uint32_t BaseClockMhz = 100;
  std::optional<uint32_t> CoreRatio;  // Nothing: the processor's own choice.
  int32_t CoreMillivolts = 1120;
  uint16_t MemoryMhz = 2133;
  int32_t MemoryMillivolts = 1200;
};

// What the stored tuning settings ask for.
OperatingPoint ReadOperatingPoint();

}  // namespace qorv::board
