#include "board/forms/system_information.h"

#include "board/forms/form_texts.h"
#include "generated/setup_layout.h"
#include "platform/boot_variables.h"
#include "platform/handles.h"
#include "platform/hardware.h"
#include "platform/protocols/memory_info.h"
#include "platform/protocols/sensor.h"
#include "platform/text.h"
#include "platform/variable.h"

namespace qorv::board {
namespace {

constexpr Variable kPlatformKey{u"PK", efi::kGlobalVariable};
constexpr Variable kSystemAccess{SystemAccessLayout::kName, SystemAccessLayout::kGuid};

constexpr uint32_t kHighestExtendedLeaf = 0x80000000;
constexpr uint32_t kBrandLeaf = 0x80000002;

enum class Unit { Celsius, Volt, Rpm };

struct SensorText {
  Question Trigger;
  FormString Slot;
  SensorId Sensor;
  Unit Shows;
};

constexpr SensorText kSensorTexts[] = {
    {Question::CpuTemperature, FormString::CpuTemperature, SensorId::CpuTemperature, Unit::Celsius},
    {Question::CpuFanSpeed, FormString::CpuFanSpeed, SensorId::CpuFan, Unit::Rpm},
    {Question::ChassisFanSpeed, FormString::ChassisFanSpeed, SensorId::ChassisFan, Unit::Rpm},
    {Question::CoreVoltage, FormString::CoreVoltage, SensorId::CoreVoltage, Unit::Volt},
    {Question::Rail3V3, FormString::Rail3V3, SensorId::Rail3V3, Unit::Volt},
    {Question::Rail5V, FormString::Rail5V, SensorId::Rail5V, Unit::Volt},
    {Question::Rail12V, FormString::Rail12V, SensorId::Rail12V, Unit::Volt},
};

std::u16string ReadSensor(const SensorProtocol& sensors, const SensorText& text) {
  if (text.Shows == Unit::Rpm) return Format(u"%d RPM", sensors.ReadFanSpeed(text.Sensor, nullptr));
  if (text.Shows == Unit::Celsius) {
    return Format(u"%d°C", sensors.ReadTemperature(text.Sensor, nullptr) / 10);
  }
  const int32_t millivolts = sensors.ReadVoltage(text.Sensor, nullptr);
  return Format(u"%d.%03d V", millivolts / 1000, millivolts % 1000);
}

std::u16string ProcessorName() {
  std::array<CpuidResult, 3> brand{};
  if (Cpuid(kHighestExtendedLeaf).Eax < kBrandLeaf + brand.size() - 1) return {};
  for (uint32_t part = 0; part < brand.size(); ++part) brand[part] = Cpuid(kBrandLeaf + part);
  return std::u16string(TrimLeadingSpaces(Widen(AsciiFromBytes(BytesOf(brand)))));
}

// The firmware's revision has the minor version in two decimal digits: 2.70 is written 2.7.
std::u16string UefiVersion() {
  const uint32_t revision = gSystemTable->Header.Revision;
  return Format(u"%d.%d", revision >> 16, (revision & 0xFFFF) / 10);
}

void ShowOrNotAvailable(FormString slot, std::u16string_view text) {
  if (text.empty()) return SetTranslatedText(slot, FormString::NotAvailable);
  SetText(slot, text);
}

}  // namespace

void ShowSystemInformation() {
  using enum FormString;
  const auto* memory = LocateProtocol<MemoryInfoProtocol>();
  ShowOrNotAvailable(TotalMemory, memory ? Format(u"%d MB", memory->TotalMegabytes) : u"");
  ShowOrNotAvailable(Processor, ProcessorName());
  SetText(Uefi, UefiVersion());
  SetTranslatedText(AccessLevel, kSystemAccess.ReadAs<uint8_t>() == 1 ? User : Administrator);
  SetTranslatedText(SecureBootState,
                    kSecureBootVariable.ReadAs<uint8_t>() == 1 ? Enabled : Disabled);
  SetTranslatedText(PlatformKeyState, kPlatformKey.Exists() ? Installed : NotInstalled);
}

void RefreshSensorText(Question question) {
  for (const SensorText& text : kSensorTexts) {
    if (text.Trigger != question) continue;
    const auto* sensors = LocateProtocol<SensorProtocol>();
    ShowOrNotAvailable(text.Slot, sensors ? ReadSensor(*sensors, text) : u"");
  }
}

}  // namespace qorv::board
