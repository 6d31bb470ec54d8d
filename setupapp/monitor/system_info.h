// The live values of the hardware-monitor panel.
#pragma once

#include <cstdint>
#include <string>

namespace qorv {

enum class SystemInfoItem : uint32_t {
  CpuFrequency = 2,
  BaseClock = 3,
  CoreRatio = 4,
  CoreVoltage = 5,
  CpuTemperature = 6,
  MemoryFrequency = 9,
  MemoryVoltage = 10,
  SecondChannelVoltage = 11,
  MemoryCapacity = 12,
  Rail3V3 = 13,
  Rail5V = 14,
  Rail12V = 15,
};

// Frequencies are in MHz, the base clock in tenths of one; voltages in mV; the capacity in MB.
enum class SystemInfoValue : uint32_t {
  CpuFrequency = 0,
  BaseClock = 1,
  CoreRatio = 2,
  CoreVoltage = 3,
  CpuTemperature = 4,
  MemoryFrequency = 6,
  MemoryVoltage = 7,
  SecondChannelVoltage = 8,
  MemoryCapacity = 9,
  Rail12V = 10,
  Rail5V = 11,
  Rail3V3 = 12,
};

// 0 on a board that lacks the source.
int64_t GetSystemInfoValue(SystemInfoValue index);

// Locates the board's sensors and takes the readings that stay the same for the whole run.
void PrepareSystemInfo();

// Replaces `text` by the item's value and unit, marked when out of range. False without a value.
bool BuildSystemInfoTexts(SystemInfoItem item, std::u16string& text);

// The text of one indicator of a question that CheckRowIndicator has marked.
std::u16string BuildRowIndicatorText(uint16_t prompt, uint8_t level);

// False when the user has switched the sliding of pages off.
bool AllowPageTransition();

}  // namespace qorv
