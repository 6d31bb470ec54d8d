#pragma once

#include "platform/efi/types.h"

namespace qorv {

enum class SensorId : uint32_t {
  CpuTemperature = 5296,
  CpuFan = 5320,
  ChassisFan = 5322,
  CoreVoltage = 5357,
  Rail3V3 = 5359,
  Rail5V = 5361,
  Rail12V = 5363,
  MemoryVoltage = 5371,
  MemoryVoltageChannelsCd = 5373,
};

// The board's sensors. Each member returns its reading, and stores it too when `reading` is given.
struct SensorProtocol {
  static constexpr Guid kGuid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;

  int32_t(EFIAPI* ReadTemperature)(SensorId sensor,
                                   int32_t* reading);                // tenths of a degree Celsius
  int32_t(EFIAPI* ReadVoltage)(SensorId sensor, int32_t* reading);   // millivolts
  int32_t(EFIAPI* ReadFanSpeed)(SensorId sensor, int32_t* reading);  // revolutions a minute
};

}  // namespace qorv
