#include "update/internet/connection.h"

#include <algorithm>
#include <memory>

#include "platform/build_settings.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/variable.h"
#include "setupapp/board_variables.h"
#include "update/net/PPPOE.h"
#include "update/net/ascii.h"
#include "update/net/dns_client.h"
#include "update/net/download.h"
#include "update/net/http_client.h"
#include "update/net/net_protocols.h"

namespace qorv {

std::u16string gPppoeAccount;
Secret gPppoePassword;
std::array<std::array<uint32_t, 4>, kFixedAddressRows> gFixedAddressOctets;

namespace {

constexpr Variable kDnsAddress{u"DnsAddress", "519FBE61-6F75-4417-AC06-427AA426DFFF"_guid};
constexpr Variable kFtmActiveFlag{u"FTMActiveFlag", BoardVariableGuid};
constexpr efi::Ipv4Address kPointToPointMask = {255, 255, 255, 255};
constexpr int kDnsRetries = 2;
constexpr size_t kLongestRomPath = 99;

// What a way of connecting has found out about this station.
struct Station {
  efi::Ipv4Address Address{};
  efi::Ipv4Address SubnetMask{};
  efi::Ipv4Address DnsServer{};  // 0.0.0.0: the default
  std::vector<efi::Ip4Route> Routes;
};

size_t gNicIndex;
std::unique_ptr<PPPOEService> gPppoeService;
std::unique_ptr<HttpClientContext> gHttpContext;

template <typename Client>
using DeviceLister = Status(EFIAPI*)(Client*, size_t*, efi::Handle**);

template <typename Client>
std::vector<efi::Handle> DevicesOf(Client* client, DeviceLister<Client> list) {
  size_t count = 0;
  PoolPtr<efi::Handle> handles;
  if (Failed(list(client, &count, OutPtr(handles)))) return {};
  return {handles.get(), handles.get() + count};
}

// Null, which the clients refuse, when there is no such device.
template <typename Client>
efi::Handle ChosenDevice(Client* client, DeviceLister<Client> list) {
  const std::vector<efi::Handle> devices = DevicesOf(client, list);
  return gNicIndex < devices.size() ? devices[gNicIndex] : nullptr;
}

// A board with two ports may have its cable in either.
template <typename Attempt>
Status TryEachPort(const Attempt& attempt) {
  const Status status = attempt();
  if (Succeeded(status) || DevicesOf(qorvcable, qorvcable->DeviceHandle).size() != 2) return status;
  gNicIndex = 1;
  return attempt();
}

Status StartCable(Station& station) {
  efi::Ip4IpConfigData lease{};
  RETURN_IF_ERROR(
      qorvcable->Start(qorvcable, ChosenDevice(qorvcable, qorvcable->DeviceHandle), &lease));
  const PoolPtr<efi::Ip4Route> routes(lease.RouteTable);
  station = {lease.StationAddress,
             lease.SubnetMask,
             kDnsAddress.ReadAs<efi::Ipv4Address>().value_or(kNoAddress),
             {routes.get(), routes.get() + lease.RouteTableSize}};
  return Status::Success;
}

Status StartPppoe(const PppoeConfigData& account, Station& station) {
  PPPOEService* service = nullptr;
  RETURN_IF_ERROR(qorvpppoe->PPPOEInit(qorvpppoe, ChosenDevice(qorvpppoe, qorvpppoe->DeviceHandle),
                                       &service, &account));
  gPppoeService.reset(service);
  RETURN_IF_ERROR(qorvpppoe->Discovery(qorvpppoe, service));
  station.SubnetMask = kPointToPointMask;
  return qorvpppoe->Session(qorvpppoe, service, &station.Address, &station.DnsServer);
}

Status ReadFixedAddresses(Station& station) {
  std::array<efi::Ipv4Address, kFixedAddressRows> addresses{};
  for (size_t row = 0; row < addresses.size(); ++row) {
    if (std::ranges::max(gFixedAddressOctets[row]) > UINT8_MAX) return Status::InvalidParameter;
    std::ranges::copy(gFixedAddressOctets[row], addresses[row].begin());
  }
  station = {addresses[kOwnAddressRow],
             addresses[kMaskRow],
             addresses[kDnsRow],
             {{.GatewayAddress = addresses[kGatewayRow]}}};
  return Status::Success;
}

Status LookUpServer(const efi::Ip4IpConfigData& config, const efi::Ipv4Address& dnsServer) {
  gStationAddress = config.StationAddress;
  gDnsServerAddress = dnsServer != kNoAddress ? dnsServer : kDefaultDnsServer;
  DnsClientContext* context = nullptr;
  RETURN_IF_ERROR(qorvdns->DNSInit(qorvdns, &context, &config.SubnetMask));
  const std::unique_ptr<DnsClientContext> owner(context);
  RETURN_IF_ERROR(qorvdns->DNSConnect(qorvdns, ChosenDevice(qorvdns, qorvdns->DNSDeviceHandle),
                                      &config, context));
  return qorvdns->GetIPbyName(qorvdns, context, UpdateServerName);
}

Status ReachServer(Station& station) {
  const efi::Ip4IpConfigData config = {station.Address, station.SubnetMask,
                                       static_cast<uint32_t>(station.Routes.size()),
                                       station.Routes.data()};
  Status lookUp = LookUpServer(config, station.DnsServer);
  for (int retry = 0; lookUp == Status::Timeout && retry < kDnsRetries; ++retry) {
    lookUp = LookUpServer(config, kDefaultDnsServer);
  }
  RETURN_IF_ERROR(lookUp);

  HttpClientContext* context = nullptr;
  RETURN_IF_ERROR(qorvhttp->HTTPInit(qorvhttp, &context, &station.Address, &station.SubnetMask));
  gHttpContext.reset(context);
  RETURN_IF_ERROR(qorvhttp->HTTPConnect(qorvhttp, ChosenDevice(qorvhttp, qorvhttp->DeviceHandle),
                                        &config, context));
  qorvhttp->HTTPptr = qorvdownload->HTTPptr = context;
  return Status::Success;
}

Status BringUp(ConnectionType type) {
  RETURN_IF_ERROR(InstallNetUpdateProtocols());
  gNicIndex = 0;
  Station station;
  switch (type) {
    case ConnectionType::Cable:
      RETURN_IF_ERROR(TryEachPort([&] { return StartCable(station); }));
      return ReachServer(station);
    case ConnectionType::Pppoe:
      RETURN_IF_ERROR(StartPppoe({gPppoeAccount, gPppoePassword.View()}, station));
      return ReachServer(station);
    case ConnectionType::FixedAddress:
      RETURN_IF_ERROR(ReadFixedAddresses(station));
      return TryEachPort([&] { return ReachServer(station); });
    case ConnectionType::None: break;
  }
  return Status::InvalidParameter;
}

std::string IndexPath() {
  const bool isPrivate = kFtmActiveFlag.ReadAs<uint8_t>().value_or(1) == 1;
  const char* segment = isPrivate ? "/SKL/private/" : "LUMOFLASH_UPDATE_PATH";
  return Narrow(Format(u"/pub/QORV/mb/idx%a%a.idx", segment, BuildModelName));
}

std::u16string RunningVersionText() {
  return Widen(BiosBuildVersion1).append(Widen(BiosBuildVersion2));
}

}  // namespace

Status ConnectUpdateServer(ConnectionType type) {
  DisconnectUpdateServer();
  const Status status = BringUp(type);
  gPppoePassword.Clear();
  if (Failed(status)) DisconnectUpdateServer();
  return status;
}

// From the top down, so that the end of the TCP connection still has a way to the server.
void DisconnectUpdateServer() {
  if (qorvdownload == nullptr) return;
  qorvhttp->HTTPptr = qorvdownload->HTTPptr = nullptr;
  gHttpContext.reset();
  if (gPppoeService) IgnoreStatus(qorvpppoe->Stop(qorvpppoe, gPppoeService.get()));
  gPppoeService.reset();
  IgnoreStatus(qorvcable->Stop(qorvcable));
}

Status FindNewerBios(std::optional<IdxEntry>& newer) {
  newer.reset();
  // Without it no image can be judged, so none is worth looking for.
  const std::optional<uint64_t> running = RunningVersion();
  if (!running) return Status::IncompatibleVersion;
  RETURN_IF_ERROR(
      qorvhttp->GET_Idx(qorvhttp, qorvhttp->HTTPptr, UpdateServerName, IndexPath().c_str()));
  const std::vector<IdxEntry>& entries = qorvhttp->HTTPptr->IdexDataptr;
  if (entries.empty() || entries[0].Version <= *running) return Status::Success;
  if (entries[0].ROMPath.size() + 1 + entries[0].Name.size() > kLongestRomPath) {
    return Status::BadBufferSize;
  }
  newer = entries[0];
  return Status::Success;
}

Status DownloadBios(const IdxEntry& entry, ByteSpan& image) {
  std::string path = Narrow(entry.ROMPath + u'/' + entry.Name);
  std::ranges::replace(path, '\\', '/');
  const uint8_t* data = nullptr;
  size_t size = 0;
  // A stick gets a copy only of an image that is offered, which its version decides.
  RETURN_IF_ERROR(qorvdownload->Download_File(qorvdownload, UpdateServerName, path.c_str(),
                                              /*unpack=*/true, /*copy=*/false, &data, &size));
  image = {data, size};
  return Status::Success;
}

void CopyBiosToSticks() {
  if (qorvdownload != nullptr && qorvdownload->HTTPptr != nullptr)
    CopyDownloadToUsb(*qorvdownload->HTTPptr);
}

std::optional<uint64_t> ReadVersion(std::u16string_view text) {
  const std::string narrow = Narrow(text);
  std::string_view rest = narrow;
  const std::optional<uint64_t> number = TakeDecimal(rest);
  return rest.empty() ? number : std::nullopt;
}

std::optional<uint64_t> RunningVersion() { return ReadVersion(RunningVersionText()); }

VersionOrder CompareVersions(std::u16string_view image, std::u16string_view running) {
  const std::optional<uint64_t> runningVersion = ReadVersion(running);
  if (!runningVersion) return VersionOrder::RunningUnreadable;
  const std::optional<uint64_t> imageVersion = ReadVersion(image);
  if (!imageVersion) return VersionOrder::ImageUnreadable;
  if (*imageVersion == *runningVersion) return VersionOrder::Same;
  return *imageVersion > *runningVersion ? VersionOrder::Newer : VersionOrder::Older;
}

VersionOrder CompareWithRunning(std::u16string_view image) {
  return CompareVersions(image, RunningVersionText());
}

}  // namespace qorv
