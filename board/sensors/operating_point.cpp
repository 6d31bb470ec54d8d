#include "board/sensors/operating_point.h"

#include "generated/setup_layout.h"
#include "platform/byte_reader.h"
#include "platform/variable.h"

namespace qorv::board {
namespace {

constexpr uint8_t kManualTuning = 1;
enum MemoryProfile : uint8_t { kPerformanceMemory = 1, kManualMemory = 2 };

constexpr uint16_t kPerformanceMemoryMhz = 3200;
constexpr int32_t kPerformanceMemoryMillivolts = 1350;

template <typename T>
T FieldOf(ByteSpan setup, uint32_t offset) {
  ByteReader in(setup);
  in.Seek(offset);
  return in.Read<T>();
}

}  // namespace

OperatingPoint ReadOperatingPoint() {
  const Buffer setup = Variable{SetupLayout::kName, SetupLayout::kGuid}.Value();
  OperatingPoint point;
  if (FieldOf<uint8_t>(setup, SetupLayout::kTuningMode) == kManualTuning) {
    point.BaseClockMhz = FieldOf<uint32_t>(setup, SetupLayout::kBaseClock);
    point.CoreRatio = FieldOf<uint8_t>(setup, SetupLayout::kCoreRatio4);
    point.CoreMillivolts += FieldOf<int16_t>(setup, SetupLayout::kCoreVoltageOffset);
  }

  const auto memoryProfile = FieldOf<uint8_t>(setup, SetupLayout::kMemoryProfile);
  if (memoryProfile == kPerformanceMemory) {
    point.MemoryMhz = kPerformanceMemoryMhz;
    point.MemoryMillivolts = kPerformanceMemoryMillivolts;
  } else if (memoryProfile == kManualMemory) {
    point.MemoryMhz = FieldOf<uint16_t>(setup, SetupLayout::kMemoryFrequency);
    point.MemoryMillivolts = FieldOf<uint16_t>(setup, SetupLayout::kMemoryVoltage);
  }
  return point;
}

}  // namespace qorv::board
