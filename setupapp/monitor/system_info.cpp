/*
 * Reads clocks, voltages, temperatures and memory data and turns them into texts.
 * BuildSystemInfoTexts finds the item's row in a table, gets the number from GetSystemInfoValue
 * and hands it to the row's formatter. PrepareSystemInfo has to run first, because the sensor
 * readers depend on the protocol pointer that it stores and return 0 without it. Numbers travel as
 * integers in small units, such as millivolts, and only the formatters place the decimal point.
 */
#include "setupapp/monitor/system_info.h"

#include <algorithm>
#include <limits>

#include "generated/setup_layout.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/hardware.h"
#include "platform/protocols/cpu_info.h"
#include "platform/protocols/memory_info.h"
#include "platform/protocols/sensor.h"
#include "setupapp/monitor/working_setup.h"

namespace qorv {
namespace {

constexpr uint32_t kPerformanceStatusMsr = 0x198;
constexpr int kCoreRatioShift = 8;
// No processor runs below this ratio, but a virtual one may report it.
constexpr uint8_t kLowestRealRatio = 4;
constexpr int kTenths = 10;
constexpr int kMillivoltsPerVolt = 1000;
constexpr std::u16string_view kOutOfRangeMark = u"\x1B[;42;m";

const SensorProtocol* gSensorProtocol;
// The ratio from the first successful read, kept from then on. Zero means that there is none yet,
// so the next call reads again.
uint8_t gCoreRatio;

CpuInfoRecord ReadCpuInfo() {
  auto* cpu = LocateProtocol<CpuInfoProtocol>();
  const CpuInfoRecord* record = nullptr;
  if (!cpu || Failed(cpu->GetInfo(cpu, nullptr, &record)) || !record) return {};
  return *record;
}

MemoryInfoProtocol ReadMemoryInfo() {
  const auto* memory = LocateProtocol<MemoryInfoProtocol>();
  return memory ? *memory : MemoryInfoProtocol{};
}

uint32_t ReadCoreRatio() {
  if (gCoreRatio == 0) {
    // The cast keeps bits 8 to 15 of the register: 0x2400 gives 0x24, a ratio of 36.
    gCoreRatio = static_cast<uint8_t>(ReadMsr(kPerformanceStatusMsr) >> kCoreRatioShift);
  }
  if (gCoreRatio == 0 || gCoreRatio >= kLowestRealRatio) return gCoreRatio;
  const CpuInfoRecord cpu = ReadCpuInfo();
  // Works out a ratio in place of one from 1 to 3: 3600 MHz over a base clock of 100 MHz gives 36.
  // Without a base clock the register's ratio stands, which avoids a division by zero.
  return cpu.BaseClockMhz ? cpu.FrequencyMhz / cpu.BaseClockMhz : gCoreRatio;
}

int32_t ReadMillivolts(SensorId sensor) {
  int32_t unused = 0;
  return gSensorProtocol ? gSensorProtocol->ReadVoltage(sensor, &unused) : 0;
}

int32_t ReadDegrees(SensorId sensor) {
  int32_t unused = 0;
  // The sensor counts in tenths of a degree, and the division drops the fraction: 456 becomes 45.
  return gSensorProtocol ? gSensorProtocol->ReadTemperature(sensor, &unused) / kTenths : 0;
}

std::u16string Megahertz(int64_t value) { return Format(u"%d MHz", value); }
std::u16string Megabytes(int64_t value) { return Format(u"%d MB", value); }
std::u16string Ratio(int64_t value) { return Format(u"%dx", value); }
std::u16string Degrees(int64_t value) { return Format(u"%d°C", value); }

// A value of 1000 becomes "100.0 MHz".
std::u16string TenthsOfMegahertz(int64_t value) {
  return Format(u"%d.%d MHz", value / kTenths, value % kTenths);
}

std::u16string Volts(int64_t millivolts) {
  // Takes the sign off first, since quotient and remainder would both be negative otherwise. -1050
  // becomes "-1.050 V", with the padding keeping the zero after the point.
  if (millivolts < 0) return u"-" + Volts(-millivolts);
  return Format(u"%d.%03d V", millivolts / kMillivoltsPerVolt, millivolts % kMillivoltsPerVolt);
}

// Limits are in the unit of the value, before formatting. A row that gives none accepts every
// value.
struct ItemFormat {
  SystemInfoItem Item;
  SystemInfoValue Value;
  std::u16string (*Text)(int64_t);
  // The normal range.
  int64_t Lowest = std::numeric_limits<int64_t>::min();
  int64_t Highest = std::numeric_limits<int64_t>::max();
};

using Item = SystemInfoItem;
using Value = SystemInfoValue;

// The limits of the three rails lie 10 percent either side of nominal: 3300 millivolts allows 2970
// to 3630.
constexpr ItemFormat kItemFormats[] = {
    {Item::CpuFrequency, Value::CpuFrequency, Megahertz},
    {Item::BaseClock, Value::BaseClock, TenthsOfMegahertz},
    {Item::CoreRatio, Value::CoreRatio, Ratio},
    {Item::CoreVoltage, Value::CoreVoltage, Volts, 0, 1550},
    {Item::CpuTemperature, Value::CpuTemperature, Degrees, 0, 74},
    {Item::MemoryFrequency, Value::MemoryFrequency, Megahertz},
    {Item::MemoryVoltage, Value::MemoryVoltage, Volts},
    {Item::SecondChannelVoltage, Value::SecondChannelVoltage, Volts},
    {Item::MemoryCapacity, Value::MemoryCapacity, Megabytes},
    {Item::Rail3V3, Value::Rail3V3, Volts, 2970, 3630},
    {Item::Rail5V, Value::Rail5V, Volts, 4500, 5500},
    {Item::Rail12V, Value::Rail12V, Volts, 10800, 13200},
};

}  // namespace

void PrepareSystemInfo() {
  gSensorProtocol = LocateProtocol<SensorProtocol>();
  // Called only to fill the cache early; the result is not needed here.
  ReadCoreRatio();
}

int64_t GetSystemInfoValue(SystemInfoValue index) {
  switch (index) {
    case Value::CpuFrequency: return ReadCpuInfo().FrequencyMhz;
    case Value::BaseClock: return int64_t{ReadCpuInfo().BaseClockMhz} * kTenths;
    case Value::CoreRatio: return ReadCoreRatio();
    case Value::CoreVoltage: return ReadMillivolts(SensorId::CoreVoltage);
    case Value::CpuTemperature: return ReadDegrees(SensorId::CpuTemperature);
    case Value::MemoryFrequency: return ReadMemoryInfo().FrequencyMhz;
    case Value::MemoryVoltage: return ReadMillivolts(SensorId::MemoryVoltage);
    case Value::SecondChannelVoltage: return ReadMillivolts(SensorId::MemoryVoltageChannelsCd);
    case Value::MemoryCapacity: return ReadMemoryInfo().TotalMegabytes;
    case Value::Rail12V: return ReadMillivolts(SensorId::Rail12V);
    case Value::Rail5V: return ReadMillivolts(SensorId::Rail5V);
    case Value::Rail3V3: return ReadMillivolts(SensorId::Rail3V3);
  }
  return 0;
}

// False means that the item has no row or there is no setup data, and `text` is then unchanged.
bool BuildSystemInfoTexts(SystemInfoItem item, std::u16string& text) {
  const auto* format = std::ranges::find(kItemFormats, item, &ItemFormat::Item);
  if (format == std::end(kItemFormats) || !WorkingSetup::Find()) return false;
  const int64_t value = GetSystemInfoValue(format->Value);
  text = format->Text(value);
  // The limits themselves still count as normal: a CPU at 74 degrees gets no mark, one at 75 does.
  if (value < format->Lowest || value > format->Highest) text.insert(0, kOutOfRangeMark);
  return true;
}

// The setup byte switches transitions off, so 0 allows them. Without setup data they are not
// allowed.
bool AllowPageTransition() {
  const auto setup = WorkingSetup::Find();
  return setup && (*setup)[SetupLayout::kPageTransitionsOff] == 0;
}

}  // namespace qorv
