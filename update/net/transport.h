// What the clients share in using the firmware's network drivers.
#pragma once

#include <chrono>
#include <span>

#include "platform/efi/ip4_config.h"
#include "platform/event.h"
#include "platform/hardware.h"

namespace qorv {

inline constexpr efi::Ipv4Address kNoAddress = {0, 0, 0, 0};

// Calls `poll` until `done` holds; Timeout when the limit comes first.
template <typename Condition, typename Poll>
Status PollUntil(std::chrono::seconds limit, const Condition& done, const Poll& poll) {
  if (done()) return Status::Success;
  volatile bool expired = false;
  const Event timer = Event::Timer(SetFlagOnEvent, const_cast<bool*>(&expired));
  if (!timer) return Status::OutOfResources;
  RETURN_IF_ERROR(timer.StartOnce(limit));
  for (;;) {
    poll();
    if (done()) return Status::Success;
    if (expired) return Status::Timeout;
    CpuPause();
  }
}

// The event of a completion token, and whether it has been signalled.
class Completion {
 public:
  Completion() : event_(Event::Notification(SetFlagOnEvent, const_cast<bool*>(&done_))) {}
  Completion(const Completion&) = delete;

  // Makes the token ready for a new request. The driver refuses one whose event is missing.
  void Arm(efi::CompletionToken& token) {
    done_ = false;
    token = {event_.Get(), Status::NotReady};
  }

  // The request's result. After Timeout the driver still has the token.
  template <typename Protocol>
  Status Await(const efi::CompletionToken& token, Protocol* driver, std::chrono::seconds limit) {
    RETURN_IF_ERROR(PollUntil(
        limit, [this] { return done_; }, [driver] { IgnoreStatus(driver->Poll(driver)); }));
    return token.Result;
  }

 private:
  volatile bool done_ = false;
  Event event_;
};

inline std::span<const efi::Ip4Route> RoutesOf(const efi::Ip4IpConfigData* config) {
  if (config == nullptr) return {};
  return {config->RouteTable, config->RouteTableSize};
}

// Gives a UDP or TCP instance the routes that lead through a gateway. It knows its own subnet.
template <typename Protocol>
Status AddGatewayRoutes(Protocol* instance, std::span<const efi::Ip4Route> routes) {
  for (const efi::Ip4Route& route : routes) {
    if (route.GatewayAddress == kNoAddress) continue;
    RETURN_IF_ERROR(instance->Routes(instance, false, &route.SubnetAddress, &route.SubnetMask,
                                     &route.GatewayAddress));
  }
  return Status::Success;
}

// The `DeviceHandle` member of a client whose devices carry `kProtocol`.
template <typename Client, const Guid& kProtocol>
Status EFIAPI ListDevices(Client*, size_t* count, efi::Handle** handles) {
  return gBootServices->LocateHandleBuffer(efi::SearchType::ByProtocol, &kProtocol, nullptr, count,
                                           handles);
}

}  // namespace qorv
