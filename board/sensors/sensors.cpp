#include "board/sensors/sensors.h"

#include <algorithm>
#include <cstdlib>

#include "board/sensors/fan_controller.h"
#include "board/sensors/operating_point.h"
#include "platform/handles.h"
#include "platform/protocols/sensor.h"

namespace qorv::board {
namespace {

constexpr int32_t kRoomCelsius = 24;
constexpr int32_t kHottestCelsius = 100;
constexpr int32_t kTenths = 10;
// How far the processor rises above the room at its usual voltage, without and with the fan.
constexpr int32_t kRiseInStillAir = 32;
constexpr int32_t kRiseAtFullDuty = 11;
// The air in the case rises by this fraction of the processor's rise.
constexpr int32_t kCaseRiseDivisor = 5;

constexpr int32_t kCpuFanTopSpeed = 2200;
constexpr int32_t kChassisFanTopSpeed = 1400;

constexpr int32_t kRail3V3Millivolts = 3328;
constexpr int32_t kRail5VMillivolts = 5040;
constexpr int32_t kRail12VMillivolts = 12096;

OperatingPoint gPoint;

// Moves to and fro between -amplitude and amplitude, by one step at every reading.
class Ripple {
 public:
  explicit constexpr Ripple(int32_t amplitude) : amplitude_(amplitude) {}

  int32_t Next() {
    phase_ = (phase_ + 1) % (4 * kSteps);
    return amplitude_ * (std::abs(phase_ - 2 * kSteps) - kSteps) / kSteps;
  }

 private:
  static constexpr int32_t kSteps = 2;

  int32_t amplitude_;
  int32_t phase_ = 0;
};

struct {
  Ripple Temperature{10};
  Ripple Core{8};
  Ripple Memory{4};
  Ripple Rail3V3{16};
  Ripple Rail5V{20};
  Ripple Rail12V{48};
  Ripple CpuFan{12};
  Ripple ChassisFan{8};
} gRipple;

int32_t RiseWithDuty(uint32_t duty) {
  const int64_t cooled =
      kRiseInStillAir - (kRiseInStillAir - kRiseAtFullDuty) * duty / kFullFanDuty;
  const int64_t actual = gPoint.CoreMillivolts;
  constexpr int64_t kUsual = OperatingPoint{}.CoreMillivolts;
  return static_cast<int32_t>(cooled * actual * actual / (kUsual * kUsual));
}

// Where the fan's curve and the heat meet.
int32_t CpuCelsius() {
  int32_t celsius = kRoomCelsius;
  while (celsius < kHottestCelsius &&
         celsius < kRoomCelsius + RiseWithDuty(FanDutyAt(FanNumber::Cpu, celsius))) {
    ++celsius;
  }
  return celsius;
}

int32_t CaseCelsius() { return kRoomCelsius + (CpuCelsius() - kRoomCelsius) / kCaseRiseDivisor; }

int32_t SpeedOf(FanNumber fan, int32_t celsius, int32_t topSpeed, Ripple& ripple) {
  const auto speed = static_cast<int32_t>(topSpeed * FanDutyAt(fan, celsius) / kFullFanDuty);
  return speed == 0 ? 0 : speed + ripple.Next();
}

int32_t Temperature(SensorId sensor) {
  if (sensor != SensorId::CpuTemperature) return 0;
  return CpuCelsius() * kTenths + gRipple.Temperature.Next();
}

int32_t Voltage(SensorId sensor) {
  switch (sensor) {
    case SensorId::CoreVoltage: return gPoint.CoreMillivolts + gRipple.Core.Next();
    case SensorId::MemoryVoltage: return gPoint.MemoryMillivolts + gRipple.Memory.Next();
    case SensorId::MemoryVoltageChannelsCd: return gPoint.MemoryMillivolts;
    case SensorId::Rail3V3: return kRail3V3Millivolts + gRipple.Rail3V3.Next();
    case SensorId::Rail5V: return kRail5VMillivolts + gRipple.Rail5V.Next();
    case SensorId::Rail12V: return kRail12VMillivolts + gRipple.Rail12V.Next();
    default: return 0;
  }
}

int32_t FanSpeed(SensorId sensor) {
  switch (sensor) {
    case SensorId::CpuFan:
      return SpeedOf(FanNumber::Cpu, CpuCelsius(), kCpuFanTopSpeed, gRipple.CpuFan);
    case SensorId::ChassisFan:
      return SpeedOf(FanNumber::Chassis, CaseCelsius(), kChassisFanTopSpeed, gRipple.ChassisFan);
    default: return 0;
  }
}

template <int32_t (*kMeasure)(SensorId)>
int32_t EFIAPI Read(SensorId sensor, int32_t* reading) {
  const int32_t value = kMeasure(sensor);
  if (reading != nullptr) *reading = value;
  return value;
}

SensorProtocol gSensors = {Read<Temperature>, Read<Voltage>, Read<FanSpeed>};

}  // namespace

Status InstallSensors() {
  gPoint = ReadOperatingPoint();
  RETURN_IF_ERROR(StartFanController());
  return InstallOnNewHandle(gSensors);
}

}  // namespace qorv::board
