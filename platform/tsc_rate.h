#pragma once

#include <cstdint>

namespace qorv {

// How far the time-stamp counter moves in a millisecond. Takes a few milliseconds; never 0.
uint64_t MeasureTscTicksPerMillisecond();

}  // namespace qorv
