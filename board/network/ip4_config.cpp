#include "board/network/ip4_config.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/efi/dhcp4.h"
#include "platform/efi/ip4_config.h"
#include "platform/service_child.h"

namespace qorv::board {
namespace {

// Together longer than a caller is likely to wait.
constexpr std::array<uint32_t, 5> kRetrySeconds = {2, 2, 4, 8, 16};

constexpr uint8_t kOptionSubnetMask = 1;
constexpr uint8_t kOptionRouter = 3;
constexpr uint8_t kOptionParameterList = 55;
constexpr uint8_t kWantedParameters[] = {kOptionParameterList, 2, kOptionSubnetMask, kOptionRouter};
constexpr const uint8_t* kOptions[] = {kWantedParameters};

constexpr efi::Dhcp4ConfigData kDhcpConfig = {
    .DiscoverTryCount = kRetrySeconds.size(),
    .DiscoverTimeouts = kRetrySeconds.data(),
    .RequestTryCount = kRetrySeconds.size(),
    .RequestTimeouts = kRetrySeconds.data(),
    .OptionCount = std::size(kOptions),
    .OptionList = kOptions,
};

struct Ip4Config : efi::Ip4ConfigProtocol {
  efi::Handle Device;
  efi::Handle Image;
  ServiceChild<efi::Dhcp4Protocol> Dhcp;
};

std::vector<std::unique_ptr<Ip4Config>> gInstances;

Status StartDhcp(Ip4Config& config, efi::EventHandle done) {
  RETURN_IF_ERROR(config.Dhcp.Create(config.Device, config.Image));
  RETURN_IF_ERROR(config.Dhcp->Configure(config.Dhcp.Get(), &kDhcpConfig));
  return config.Dhcp->Start(config.Dhcp.Get(), done);
}

std::vector<efi::Ip4Route> RoutesOf(const efi::Dhcp4ModeData& lease) {
  efi::Ip4Route subnet = {.SubnetMask = lease.SubnetMask};
  for (size_t i = 0; i < lease.SubnetMask.size(); ++i) {
    subnet.SubnetAddress[i] = lease.ClientAddress[i] & lease.SubnetMask[i];
  }
  if (lease.RouterAddress == efi::Ipv4Address{}) return {subnet};
  return {subnet, {.GatewayAddress = lease.RouterAddress}};
}

// The DHCP driver renews a lease with the same addresses, so there is no reconfiguration to signal.
Status EFIAPI Start(efi::Ip4ConfigProtocol* self, efi::EventHandle done,
                    efi::EventHandle reconfigured) {
  auto& config = static_cast<Ip4Config&>(*self);
  if (done == nullptr || reconfigured == nullptr) return Status::InvalidParameter;
  if (config.Dhcp) return Status::AlreadyStarted;
  const Status status = StartDhcp(config, done);
  if (Failed(status)) config.Dhcp.Destroy();
  return status;
}

Status EFIAPI Stop(efi::Ip4ConfigProtocol* self) {
  auto& config = static_cast<Ip4Config&>(*self);
  if (!config.Dhcp) return Status::NotStarted;
  IgnoreStatus(config.Dhcp->Stop(config.Dhcp.Get()));
  config.Dhcp.Destroy();
  return Status::Success;
}

Status EFIAPI GetData(efi::Ip4ConfigProtocol* self, size_t* size, efi::Ip4IpConfigData* data) {
  const auto& config = static_cast<Ip4Config&>(*self);
  if (size == nullptr) return Status::InvalidParameter;
  if (!config.Dhcp) return Status::NotStarted;
  efi::Dhcp4ModeData lease{};
  RETURN_IF_ERROR(config.Dhcp->GetModeData(config.Dhcp.Get(), &lease));
  if (lease.State < efi::Dhcp4State::Bound || lease.State > efi::Dhcp4State::Rebinding) {
    return Status::NotReady;
  }

  const std::vector<efi::Ip4Route> routes = RoutesOf(lease);
  const size_t needed = sizeof(*data) + BytesOfRange(routes).size();
  if (std::exchange(*size, needed) < needed || data == nullptr) return Status::BufferTooSmall;
  *data = {lease.ClientAddress, lease.SubnetMask, static_cast<uint32_t>(routes.size()),
           reinterpret_cast<efi::Ip4Route*>(data + 1)};
  std::ranges::copy(routes, data->RouteTable);
  return Status::Success;
}

}  // namespace

Status InstallIp4Config(efi::Handle device, efi::Handle image) {
  gInstances.emplace_back(new Ip4Config{{Start, Stop, GetData}, device, image});
  return InstallProtocol<efi::Ip4ConfigProtocol>(device, *gInstances.back());
}

}  // namespace qorv::board
