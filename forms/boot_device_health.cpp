#include <algorithm>

#include "forms/controller_names.h"
#include "forms/driver_health.h"
#include "platform/device_path.h"
#include "platform/efi/form_browser.h"
#include "platform/handles.h"

namespace qorv {
namespace {

using efi::DriverHealthProtocol;
using efi::DriverHealthStatus;

// Follows the drivers that have the handle's protocols open, and the drivers of those, each once.
bool FindChildController(efi::Handle handle, efi::Handle target) {
  std::vector<efi::Handle> reached = {handle};
  for (size_t next = 0; next < reached.size(); ++next) {
    for (const auto& [protocol, entry] : ListProtocolUses(reached[next])) {
      if (!(entry.Attributes & (efi::kOpenByDriver | efi::kOpenByChildController))) continue;
      if (entry.Agent == target || entry.Controller == target) return true;
      if (std::find(reached.begin(), reached.end(), entry.Agent) == reached.end())
        reached.push_back(entry.Agent);
    }
  }
  return false;
}

bool IsDriverHealthManaged(efi::Handle device) {
  const auto drivers = LocateHandles<DriverHealthProtocol>();
  return std::any_of(drivers.begin(), drivers.end(),
                     [&](efi::Handle driver) { return FindChildController(driver, device); });
}

}  // namespace

Status RepairBootDeviceHealth(ByteSpan devicePath) {
  const efi::DevicePath* remaining = AsDevicePath(devicePath);
  efi::Handle device = nullptr;
  RETURN_IF_ERROR(gBootServices->LocateDevicePath(&efi::DevicePath::kGuid, &remaining, &device));
  auto* driver =
      IsDriverHealthManaged(device) ? HandleProtocol<DriverHealthProtocol>(device) : nullptr;
  if (!driver) return Status::Unsupported;

  DriverHealthStatus health{};
  efi::HiiHandle form = nullptr;
  const auto readHealth = [&] {
    return driver->GetHealthStatus(driver, device, nullptr, &health, nullptr, &form);
  };
  RETURN_IF_ERROR(readHealth());
  if (!LocateProtocol<efi::FormBrowser2Protocol>()) return Status::NotFound;
  const bool repaired = health == DriverHealthStatus::RepairRequired &&
                        Succeeded(driver->Repair(driver, device, nullptr, nullptr)) &&
                        Succeeded(readHealth()) && health == DriverHealthStatus::Healthy;
  return repaired ? Status::Success : Status::Unsupported;
}

}  // namespace qorv
