#include "update/net/cable.h"

#include <algorithm>
#include <memory>

#include "platform/handles.h"
#include "platform/pool.h"
#include "platform/status_code.h"
#include "update/net/transport.h"

namespace qorv {
namespace {

constexpr std::chrono::seconds kDhcpLimit{10};
constexpr int kDhcpAttempts = 2;

struct CableService {
  // The driver holds the events until it is stopped.
  ~CableService() { IgnoreStatus(Ip4Config->Stop(Ip4Config)); }

  efi::Ip4ConfigProtocol* Ip4Config;
  volatile bool DoneFlag = false;
  volatile bool ReconfigFlag = false;
  Event DoneEvent = Event::Notification(SetFlagOnEvent, const_cast<bool*>(&DoneFlag));
  Event ReconfigEvent = Event::Notification(SetFlagOnEvent, const_cast<bool*>(&ReconfigFlag));
};

std::unique_ptr<CableService> gCableService;

Status RunDhcp(CableService& service) {
  efi::Ip4ConfigProtocol* driver = service.Ip4Config;
  for (int attempt = 0; attempt < kDhcpAttempts; ++attempt) {
    if (attempt > 0) IgnoreStatus(driver->Stop(driver));
    service.DoneFlag = false;
    RETURN_IF_ERROR(driver->Start(driver, service.DoneEvent.Get(), service.ReconfigEvent.Get()));
    const Status status = PollUntil(
        kDhcpLimit, [&] { return service.DoneFlag; }, [] {});
    if (status != Status::Timeout) return status;
  }
  DebugPrint("Receive DHCP Data Fail\n");
  return Status::NotReady;
}

Status ReadLease(efi::Ip4ConfigProtocol* driver, efi::Ip4IpConfigData& result) {
  size_t size = 0;
  const Status sizing = driver->GetData(driver, &size, nullptr);
  if (sizing != Status::BufferTooSmall) RETURN_IF_ERROR(sizing);
  Buffer data = Buffer::Allocate(std::max(size, sizeof(result)));
  if (!data) return Status::OutOfResources;
  auto* lease = reinterpret_cast<efi::Ip4IpConfigData*>(data.data());
  RETURN_IF_ERROR(driver->GetData(driver, &size, lease));

  Buffer routes = Buffer::Copy(BytesOfRange(RoutesOf(lease)));
  if (!routes && lease->RouteTableSize != 0) return Status::OutOfResources;
  result = *lease;
  result.RouteTable = reinterpret_cast<efi::Ip4Route*>(routes.Release());
  return Status::Success;
}

Status EFIAPI Start(QorvCableProtocol*, efi::Handle device, efi::Ip4IpConfigData* result) {
  if (device == nullptr) return Status::Aborted;
  auto* driver = HandleProtocol<efi::Ip4ConfigProtocol>(device);
  if (driver == nullptr) return Status::Unsupported;

  gCableService.reset();
  std::unique_ptr<CableService> service(new CableService{driver});
  if (!service->DoneEvent || !service->ReconfigEvent) return Status::OutOfResources;
  RETURN_IF_ERROR(RunDhcp(*service));
  RETURN_IF_ERROR(ReadLease(driver, *result));
  gCableService = std::move(service);
  return Status::Success;
}

Status EFIAPI Stop(QorvCableProtocol*) {
  gCableService.reset();
  return Status::Success;
}

}  // namespace

QorvCableProtocol gCableClient = {
    .DeviceHandle = ListDevices<QorvCableProtocol, efi::Ip4ConfigProtocol::kGuid>,
    .Start = Start,
    .Stop = Stop,
};

}  // namespace qorv
