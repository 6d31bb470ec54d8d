// The fan settings, as setup hands them to the board's fan controller.
#pragma once

#include <array>
#include <cstddef>

#include "platform/efi/types.h"

namespace qorv {

enum class FanNumber : uint32_t { None = 0, Cpu = 13, Chassis = 14 };
enum class FanProfile : uint32_t { Standard, Turbo, Silent, Manual, FullSpeed };
enum class FanDrive : uint8_t { Pwm, Dc };

inline constexpr uint32_t kFullFanDuty = 255;

struct FanDutyCurve {
  using Points = std::array<uint32_t, 5>;

  Points Temperatures;  // degrees Celsius, never falling
  Points Duties;        // 0 to kFullFanDuty
};

// All zeros: setup could not tell what kind of fan this is.
struct FanControlRecord {
  FanNumber Fan;
  FanProfile Profile;
  FanDrive Drive;
  uint8_t Reserved0[3];
  uint8_t CanStop;
  uint8_t MayStop;  // below the curve's first temperature
  uint8_t Reserved1[2];
  FanDutyCurve Presets[4];  // standard, turbo, silent, full speed
  FanDutyCurve UserCurve;
  uint32_t StartUpPercent;  // the push that a standing fan needs
  uint32_t MinimumDuty;
};
static_assert(sizeof(FanControlRecord) == 224 && offsetof(FanControlRecord, CanStop) == 12 &&
              offsetof(FanControlRecord, UserCurve) == 176);

// Installed anew, on a new handle, whenever setup starts. The interface is the records themselves.
struct HardwareMonitorProtocol {
  static constexpr Guid kGuid = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;

  FanControlRecord CpuFan;
  FanControlRecord ChassisFan;
};

}  // namespace qorv
