#include "platform/tsc_rate.h"

#include <algorithm>

#include "platform/hardware.h"
#include "platform/services.h"

namespace qorv {

// The best of a few tries, since an interruption makes a wait longer and never shorter.
uint64_t MeasureTscTicksPerMillisecond() {
  constexpr int kTries = 4;
  constexpr uint64_t kMilliseconds = 2;
  constexpr uint64_t kMicrosecondsPerMillisecond = 1000;
  uint64_t fewestTicks = UINT64_MAX;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const uint64_t start = ReadTsc();
    Stall(kMilliseconds * kMicrosecondsPerMillisecond);
    fewestTicks = std::min(fewestTicks, ReadTsc() - start);
  }
  return std::max<uint64_t>(fewestTicks / kMilliseconds, 1);
}

}  // namespace qorv
