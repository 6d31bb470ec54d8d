#include "update/net/dns_client.h"

#include "platform/build_settings.h"
#include "platform/status_code.h"
#include "update/net/dns_message.h"
#include "update/net/random.h"

namespace qorv {

efi::Ipv4Address gStationAddress;
efi::Ipv4Address gDnsServerAddress;
efi::Ipv4Address gServerAddress;

namespace {

constexpr uint16_t kDnsPort = 53;
constexpr uint8_t kTimeToLive = 64;
constexpr std::chrono::seconds kDnsLimit{10};

Status Logged(Status status, std::string_view failure) {
  if (Failed(status)) DebugPrint(failure, status);
  return status;
}

Status Await(Udp4Pack& pack, Completion& completion, efi::Udp4Token& token) {
  const Status status = completion.Await(token.Completion, pack.Udp4.Get(), kDnsLimit);
  if (status == Status::Timeout) IgnoreStatus(pack.Udp4->Cancel(pack.Udp4.Get(), &token));
  return status;
}

Status DNSTransmit(Udp4Pack& pack) {
  const auto length = static_cast<uint32_t>(pack.Query.size());
  pack.TxData = {.DataLength = length, .FragmentCount = 1, .Fragment = {length, pack.Query.data()}};
  pack.TxToken.TxData = &pack.TxData;
  pack.TxFlag.Arm(pack.TxToken.Completion);
  RETURN_IF_ERROR(pack.Udp4->Transmit(pack.Udp4.Get(), &pack.TxToken));
  return Await(pack, pack.TxFlag, pack.TxToken);
}

// `datagram` is the room, and is cut to what was received.
Status UDPReceive(Udp4Pack& pack, MutableByteSpan& datagram) {
  pack.RxFlag.Arm(pack.RxToken.Completion);
  RETURN_IF_ERROR(pack.Udp4->Receive(pack.Udp4.Get(), &pack.RxToken));
  RETURN_IF_ERROR(Await(pack, pack.RxFlag, pack.RxToken));

  const efi::Udp4ReceiveData& received = *pack.RxToken.RxData;
  size_t size = 0;
  for (const efi::FragmentData& piece : std::span(&received.Fragment, received.FragmentCount)) {
    size += CopyBytes(datagram.subspan(size),
                      {static_cast<const uint8_t*>(piece.FragmentBuffer), piece.FragmentLength});
  }
  datagram = datagram.first(size);
  return gBootServices->SignalEvent(received.RecycleSignal);
}

Status EFIAPI DNSInit(QorvDnsProtocol* self, DnsClientContext** context,
                      const efi::Ipv4Address* mask) {
  *context = new DnsClientContext{.ImageHandle = self->ImageHandle,
                                  .Udp4CfgData = {.AcceptBroadcast = true,
                                                  .AllowDuplicatePort = true,
                                                  .TimeToLive = kTimeToLive,
                                                  .StationAddress = gStationAddress,
                                                  .SubnetMask = *mask,
                                                  .RemoteAddress = gDnsServerAddress,
                                                  .RemotePort = kDnsPort}};
  return Status::Success;
}

Status EFIAPI DNSConnect(QorvDnsProtocol*, efi::Handle device, const efi::Ip4IpConfigData* routes,
                         DnsClientContext* context) {
  if (device == nullptr) return Status::Aborted;
  ServiceChild<efi::Udp4Protocol>& udp = context->Pack.Udp4;
  RETURN_IF_ERROR(Logged(udp.Create(device, context->ImageHandle), "Open Udp4 Protocol Fail\n"));
  RETURN_IF_ERROR(
      Logged(udp->Configure(udp.Get(), &context->Udp4CfgData), "Configure UDP4 Instance Fail\n"));
  RETURN_IF_ERROR(
      Logged(AddGatewayRoutes(udp.Get(), RoutesOf(routes)), "Udp Add Route Fail, Status = %r\n"));
  return udp->GetModeData(udp.Get(), &context->Udp4CfgData, nullptr, nullptr, nullptr);
}

Status EFIAPI GetIPbyName(QorvDnsProtocol*, DnsClientContext* context, const char* host) {
  Udp4Pack& pack = context->Pack;
  if (!pack.Udp4) return Status::NotStarted;
  auto query = BuildDnsQuery(static_cast<uint16_t>(Random_From_Time()), host);
  if (!query) return Status::InvalidParameter;
  pack.Query = std::move(*query);
  RETURN_IF_ERROR(Logged(DNSTransmit(pack), "DNSTransmit Fail\n"));

  std::array<uint8_t, kLongestDnsMessage> room{};
  MutableByteSpan response = room;
  RETURN_IF_ERROR(Logged(UDPReceive(pack, response), "DNS Receive Fail: %r\n"));
  const auto address = DNS_ParseResponse(pack.Query, response);
  if (!address) return Status::NotFound;
  gServerAddress = *address;
  return Status::Success;
}

Status EFIAPI GetIdxIPbyName(QorvDnsProtocol* self, DnsClientContext* context) {
  return GetIPbyName(self, context, UpdateServerName);
}

}  // namespace

QorvDnsProtocol gDnsClient = {
    .DNSDeviceHandle = ListDevices<QorvDnsProtocol, efi::Udp4Protocol::kServiceGuid>,
    .DNSInit = DNSInit,
    .DNSConnect = DNSConnect,
    .GetIPbyName = GetIPbyName,
    .GetIdxIPbyName = GetIdxIPbyName,
};

}  // namespace qorv
