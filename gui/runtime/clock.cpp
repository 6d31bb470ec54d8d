#include "gui/runtime/clock.h"

#include <algorithm>
#include <bit>

#include "platform/hardware.h"
#include "platform/tsc_rate.h"

namespace qorv {
namespace {

constexpr uint64_t kMillisecondsPerSecond = 1000;

}  // namespace

uint64_t GetTscTicksPerSecond() {
  static const uint64_t rate = MeasureTscTicksPerMillisecond() * kMillisecondsPerSecond;
  return rate;
}

uint64_t TscToMilliseconds(uint64_t ticks) {
  // The remainder is cut to this width, so that its product stays within 64 bits.
  constexpr int kRemainderBits = 34;
  const uint64_t rate = GetTscTicksPerSecond();
  const uint64_t remainder = ticks % rate;
  const int shift = std::max(static_cast<int>(std::bit_width(remainder)) - kRemainderBits, 0);
  return ticks / rate * kMillisecondsPerSecond +
         (remainder >> shift) * kMillisecondsPerSecond / (rate >> shift);
}

uint64_t GetGuiMilliseconds() {
  // The first call measures the rate, which takes time: the counter is read afterwards.
  GetTscTicksPerSecond();
  return TscToMilliseconds(ReadTsc());
}

}  // namespace qorv
