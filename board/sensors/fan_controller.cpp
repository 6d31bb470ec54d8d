#include "board/sensors/fan_controller.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/event.h"
#include "platform/handles.h"

namespace qorv::board {
namespace {

HardwareMonitorProtocol gRecords;

void EFIAPI TakeRecords(efi::EventHandle, void*) {
  if (const auto* records = LocateProtocol<HardwareMonitorProtocol>()) gRecords = *records;
}

const FanDutyCurve& CurveOf(const FanControlRecord& record) {
  if (record.Profile == FanProfile::Manual) return record.UserCurve;
  const size_t fullSpeed = std::size(record.Presets) - 1;
  return record.Presets[std::min<size_t>(ToUnderlying(record.Profile), fullSpeed)];
}

int64_t Interpolate(const FanDutyCurve& curve, int64_t celsius) {
  const auto& [temperatures, duties] = curve;
  if (celsius < temperatures.front()) return duties.front();
  for (size_t next = 1; next < temperatures.size(); ++next) {
    if (celsius >= temperatures[next]) continue;
    const int64_t from = temperatures[next - 1];
    const int64_t rise = int64_t{duties[next]} - duties[next - 1];
    return duties[next - 1] + rise * (celsius - from) / (temperatures[next] - from);
  }
  return duties.back();
}

}  // namespace

Status StartFanController() {
  return Event::OnProtocol(HardwareMonitorProtocol::kGuid, TakeRecords).Release()
             ? Status::Success
             : Status::OutOfResources;
}

uint32_t FanDutyAt(FanNumber fan, uint32_t celsius) {
  const FanControlRecord& record = fan == FanNumber::Cpu ? gRecords.CpuFan : gRecords.ChassisFan;
  if (record.Fan != fan) return kFullFanDuty;
  const FanDutyCurve& curve = CurveOf(record);
  if (record.CanStop && record.MayStop && celsius < curve.Temperatures.front()) return 0;
  const int64_t duty = std::max<int64_t>(Interpolate(curve, celsius), record.MinimumDuty);
  return static_cast<uint32_t>(std::min<int64_t>(duty, kFullFanDuty));
}

}  // namespace qorv::board
