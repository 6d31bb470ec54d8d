#pragma once

#include <cstdint>

namespace qorv {

// Measured once, across a stall of one millisecond. Never 0.
uint64_t GetTscTicksPerSecond();

uint64_t TscToMilliseconds(uint64_t ticks);

// The time-stamp counter, now, in milliseconds.
uint64_t GetGuiMilliseconds();

}  // namespace qorv
