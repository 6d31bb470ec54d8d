/*
 * Builds one record for the CPU fan and one for the chassis fan from the setup values, then
 * publishes both as a single protocol. LoadFan takes either fan through the same steps: choose PWM
 * or DC drive, copy that drive's template, and lay the profile, the user curve and the permission
 * to stop over it. FillFanCurvePoints brings the user's temperatures into range and order before
 * the curve is used.
 */
#include "setupapp/monitor/monitor_tables.h"

#include <algorithm>

#include "engine/chipset/gpio.h"
#include "generated/setup_layout.h"
#include "platform/handles.h"
#include "platform/variable.h"
#include "setupapp/monitor/working_setup.h"

namespace qorv {
namespace {

using S = SetupLayout;

constexpr Variable kSetupHwmFeatures{u"SetupHWMFeatures",
                                     "69FC7103-285C-4D8B-9A08-7B53EF90765C"_guid};
using HwmFeatures = std::array<uint8_t, 7>;
constexpr uint8_t kFeatureDcFan = 1;

constexpr uint32_t kCoolestPoint = 20;
constexpr uint32_t kHottestPoint = 75;
constexpr uint32_t kPointSpacing = 5;
constexpr uint8_t kFanControlOff = 0;

// Full duty at each point, so the temperature makes no difference.
constexpr FanDutyCurve kFullSpeedCurve = {{0, 100, 100, 100, 100}, {255, 255, 255, 255, 255}};

// The first three presets share their duties and differ only in the inner temperatures. The lowest
// duty, 51 of 255, is 20 percent and is also where a user curve starts.
constexpr FanControlRecord PwmTemplate(FanNumber fan) {
  constexpr FanDutyCurve::Points kDuties = {51, 178, 255, 255, 255};
  return {.Fan = fan,
          .Drive = FanDrive::Pwm,
          .Presets = {{{20, 65, 70, 70, 100}, kDuties},
                      {{20, 55, 60, 60, 100}, kDuties},
                      {{20, 70, 75, 75, 100}, kDuties},
                      kFullSpeedCurve},
          .StartUpPercent = 20,
          .MinimumDuty = kDuties[0]};
}

// The lowest duty is higher than for PWM: 153 of 255, or 60 percent. Only the chassis fan may be
// allowed to stop.
constexpr FanControlRecord DcTemplate(FanNumber fan) {
  constexpr FanDutyCurve::Points kDuties = {153, 255, 255, 255, 255};
  return {.Fan = fan,
          .Drive = FanDrive::Dc,
          .CanStop = fan == FanNumber::Chassis,
          .Presets = {{{30, 70, 70, 70, 100}, kDuties},
                      {{30, 60, 60, 60, 100}, kDuties},
                      {{30, 75, 75, 75, 100}, kDuties},
                      kFullSpeedCurve},
          .StartUpPercent = fan == FanNumber::Cpu ? 40u : 20u,
          .MinimumDuty = kDuties[0]};
}

// DriveSettings keeps references to these templates, so they must exist for the whole run.
constexpr FanControlRecord FanTemplateCpuA = PwmTemplate(FanNumber::Cpu);
constexpr FanControlRecord FanTemplateCpuB = DcTemplate(FanNumber::Cpu);
constexpr FanControlRecord FanTemplateChassisA = PwmTemplate(FanNumber::Chassis);
constexpr FanControlRecord FanTemplateChassisB = DcTemplate(FanNumber::Chassis);

// One way of driving a fan: the mode that asks for it, and where "Setup" has the three inner points
// of its user curve.
struct DriveSettings {
  uint8_t Mode;
  const FanControlRecord& Template;
  std::array<uint32_t, 3> Temperatures;
  std::array<uint32_t, 3> Percentages;
};

// Mode numbers belong to one fan: 2 means DC for the CPU fan but PWM for the chassis fan. Compare
// a mode only with the settings of its own fan.
struct FanSettings {
  uint32_t ModeOffset;
  uint32_t ProfileOffset;
  DriveSettings Pwm;
  DriveSettings Dc;
  uint8_t ModeByFeatures;  // Every other mode asks the pad.
  size_t FeatureIndex;
  GpioPad PwmDetectPad;
};

constexpr FanSettings kCpuFan = {
    .ModeOffset = S::kCpuFanMode,
    .ProfileOffset = S::kCpuFanProfile,
    .Pwm = {3,
            FanTemplateCpuA,
            {S::kCpuFanLowTemperatureA, S::kCpuFanMiddleTemperatureA, S::kCpuFanHighTemperature},
            {S::kCpuFanLowDutyA, S::kCpuFanMiddleDutyA, S::kCpuFanHighDuty}},
    .Dc = {2,
           FanTemplateCpuB,
           {S::kCpuFanLowTemperatureB, S::kCpuFanMiddleTemperatureB, S::kCpuFanHighTemperature},
           {S::kCpuFanLowDutyB, S::kCpuFanMiddleDutyB, S::kCpuFanHighDuty}},
    .ModeByFeatures = 1,
    .FeatureIndex = 0,
    .PwmDetectPad = GpioPad{0x1010010}};

constexpr FanSettings kChassisFan = {
    .ModeOffset = S::kChassisFanMode,
    .ProfileOffset = S::kChassisFanProfile,
    .Pwm = {2,
            FanTemplateChassisA,
            {S::kChassisFanLowTemperatureA, S::kChassisFanMiddleTemperatureA,
             S::kChassisFanHighTemperature},
            {S::kChassisFanLowDutyA, S::kChassisFanMiddleDutyA, S::kChassisFanHighDuty}},
    .Dc = {1,
           FanTemplateChassisB,
           {S::kChassisFanLowTemperatureB, S::kChassisFanMiddleTemperatureB,
            S::kChassisFanHighTemperature},
           {S::kChassisFanLowDutyB, S::kChassisFanMiddleDutyB, S::kChassisFanHighDuty}},
    .ModeByFeatures = 3,
    .FeatureIndex = 2,
    .PwmDetectPad = GpioPad{0x102000D}};

HardwareMonitorProtocol gHardwareMonitor;
FanControlRecord& gHwmCpuFan = gHardwareMonitor.CpuFan;
FanControlRecord& gHwmChassisFan = gHardwareMonitor.ChassisFan;

// Null when the choice is left to other firmware, which has not made it.
const DriveSettings* ChooseDrive(const FanSettings& fan, uint8_t mode) {
  if (mode == fan.Pwm.Mode) return &fan.Pwm;
  if (mode == fan.Dc.Mode) return &fan.Dc;
  if (mode == fan.ModeByFeatures) {
    const auto features = kSetupHwmFeatures.ReadAs<HwmFeatures>();
    if (!features) return nullptr;
    return (*features)[fan.FeatureIndex] == kFeatureDcFan ? &fan.Dc : &fan.Pwm;
  }
  uint32_t level = 0;
  // A high pad means PWM; a low pad or a failed read means DC. Mode 0 comes here as well, since a
  // fan at full speed still needs a drive.
  return Succeeded(GpioGetInputState(fan.PwmDetectPad, level)) && level != 0 ? &fan.Pwm : &fan.Dc;
}

// Percentages above 100 count as 100. Adding half the divisor rounds to the nearest step: with a
// full duty of 255, 50 percent gives (12750 + 50) / 100 = 128.
uint32_t DutyOfPercentage(uint32_t percent) {
  constexpr uint32_t kWhole = 100;
  return (std::min(percent, kWhole) * kFullFanDuty + kWhole / 2) / kWhole;
}

// Setup supplies only the three inner points, hence the shift by one. The ends are fixed, from the
// drive's minimum duty at 20 degrees to full duty at 75.
FanDutyCurve UserCurveOf(const DriveSettings& drive, const WorkingSetup& setup) {
  FanDutyCurve curve = {{kCoolestPoint, 0, 0, 0, kHottestPoint},
                        {drive.Template.MinimumDuty, 0, 0, 0, kFullFanDuty}};
  for (size_t inner = 0; inner < drive.Temperatures.size(); ++inner) {
    curve.Temperatures[inner + 1] = setup[drive.Temperatures[inner]];
    curve.Duties[inner + 1] = DutyOfPercentage(setup[drive.Percentages[inner]]);
  }
  FillFanCurvePoints(curve.Temperatures);
  return curve;
}

void LoadFan(FanControlRecord& record, const FanSettings& fan, const WorkingSetup& setup) {
  const uint8_t mode = setup[fan.ModeOffset];
  const DriveSettings* drive = ChooseDrive(fan, mode);
  if (!drive) return;
  // Overwrites the whole record, so it has to come before the fields taken from setup.
  record = drive->Template;
  record.Profile =
      mode == kFanControlOff ? FanProfile::FullSpeed : FanProfile{setup[fan.ProfileOffset]};
  record.UserCurve = UserCurveOf(*drive, setup);
  // The chassis offset is right for any record that gets here, because only the chassis DC
  // template sets CanStop.
  if (record.CanStop) record.MayStop = setup[S::kChassisFanAllowStop];
}

}  // namespace

// The first pass raises the points to at least 20, 25, 30 and 35, which keeps the unsigned
// subtractions below from wrapping. For example, {20, 0, 90, 50, 75} becomes {20, 20, 90, 50, 75}
// and then {20, 20, 45, 50, 75}.
void FillFanCurvePoints(FanDutyCurve::Points& temperatures) {
  temperatures[0] = kCoolestPoint;
  for (uint32_t point = 1; point < temperatures.size(); ++point) {
    temperatures[point] =
        std::max(temperatures[point], kCoolestPoint + (point - 1) * kPointSpacing);
  }
  // Works from the hottest point down, because each limit depends on the neighbour just corrected.
  auto& [coolest, low, middle, high, hottest] = temperatures;
  hottest = std::min(hottest, kHottestPoint);
  high = std::min(high, hottest);
  middle = std::min(middle, high - kPointSpacing);
  low = std::min(low, middle - kPointSpacing);
}

void LoadHardwareMonitorTables() {
  const auto setup = WorkingSetup::Find();
  if (!setup) return;
  // If no drive can be chosen for the CPU fan, this empty record is what gets published.
  gHwmCpuFan = {};
  LoadFan(gHwmCpuFan, kCpuFan, *setup);
  LoadFan(gHwmChassisFan, kChassisFan, *setup);
  // Comes last, so that whoever finds the protocol sees both fans filled in.
  IgnoreStatus(InstallOnNewHandle(gHardwareMonitor));
}

}  // namespace qorv
