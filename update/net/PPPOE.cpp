#include "update/net/PPPOE.h"

#include <memory>

#include "platform/protocols/pppoe_ip4_config.h"
#include "platform/status_code.h"
#include "update/net/transport.h"

namespace qorv {
namespace {

// The link gives a silent peer up much sooner. This is for one that never agrees.
constexpr std::chrono::seconds kLongestWait{90};

// A frame on its way out. It frees itself when the driver is done with it.
struct Transmission {
  ~Transmission() { Wipe(Frame.data(), Frame.size()); }

  std::vector<uint8_t> Frame;
  efi::ManagedNetworkTransmitData Data;
  efi::ManagedNetworkToken Token;
  Event Sent;
};

void EFIAPI FreeTransmission(efi::EventHandle, void* context) {
  delete static_cast<Transmission*>(context);
}

// Notifications are held, or this is one. A frame that cannot be sent counts as lost.
void PPPOE_Send_Frame(efi::ManagedNetworkProtocol* mnp, std::vector<uint8_t> frame) {
  const auto size = static_cast<uint32_t>(frame.size());
  auto* out = new Transmission{std::move(frame)};
  out->Sent = Event::Notification(FreeTransmission, out);
  out->Data = {.DataLength = size - uint32_t{kEthernetHeaderSize},
               .HeaderLength = kEthernetHeaderSize,
               .FragmentCount = 1,
               .Fragment = {size, out->Frame.data()}};
  out->Token.Completion = {out->Sent.Get(), Status::NotReady};
  out->Token.TxData = &out->Data;
  if (!out->Sent || Failed(mnp->Transmit(mnp, &out->Token))) delete out;
}

Status PPPOE_Pre_Receive(PppoePort& port) {
  port.Token = {.Completion = {port.Received.Get(), Status::NotReady}};
  return port.Mnp->Receive(port.Mnp.Get(), &port.Token);
}

void EFIAPI PPPOE_Frame_Received(efi::EventHandle, void* context) {
  auto& port = *static_cast<PppoePort*>(context);
  const efi::ManagedNetworkReceiveData* received = port.Token.RxData;
  if (Failed(port.Token.Completion.Result) || received == nullptr) return;

  ByteWriter frame;
  frame.Bytes({received->DestinationAddress, sizeof(EthernetAddress)});
  frame.Bytes({received->SourceAddress, sizeof(EthernetAddress)});
  frame.Be16(received->ProtocolType).Bytes({received->PacketData, received->DataLength});
  IgnoreStatus(gBootServices->SignalEvent(received->RecycleEvent));
  port.Service->Link->Receive_PPPOE_Frame(frame.Span());
  IgnoreStatus(PPPOE_Pre_Receive(port));
}

void EFIAPI PPPOE_TimerCallback(efi::EventHandle, void* context) {
  static_cast<PPPOEService*>(context)->Link->Tick();
}

Status PPPOE_Configure_Mnp(PppoePort& port, EtherType type) {
  const efi::ManagedNetworkConfigData config = {.ProtocolTypeFilter = ToUnderlying(type),
                                                .EnableUnicastReceive = true,
                                                .EnableBroadcastReceive = true,
                                                .FlushQueuesOnReset = true};
  return port.Mnp->Configure(port.Mnp.Get(), &config);
}

Status PPPOE_Environment_Init(PPPOEService& service, efi::Handle device, efi::Handle agent,
                              const PppoeConfigData& config) {
  RETURN_IF_ERROR(service.DiscoveryPort.Mnp.Create(device, agent));
  RETURN_IF_ERROR(service.SessionPort.Mnp.Create(device, agent));
  RETURN_IF_ERROR(service.Ip4.Create(device, agent));
  RETURN_IF_ERROR(PPPOE_Configure_Mnp(service.DiscoveryPort, EtherType::PppoeDiscovery));
  RETURN_IF_ERROR(PPPOE_Configure_Mnp(service.SessionPort, EtherType::PppoeSession));

  efi::ManagedNetworkProtocol* mnp = service.DiscoveryPort.Mnp.Get();
  efi::SimpleNetworkMode mode{};
  RETURN_IF_ERROR(mnp->GetModeData(mnp, nullptr, &mode));
  if (mode.MediaHeaderSize != kEthernetHeaderSize) return Status::Unsupported;
  service.Link.emplace(
      ByteReader(mode.CurrentAddress).Read<EthernetAddress>(), config,
      [mnp](std::vector<uint8_t> frame) { PPPOE_Send_Frame(mnp, std::move(frame)); });
  return Status::Success;
}

Status PPPOE_Init_Event(PPPOEService& service) {
  for (PppoePort* port : {&service.DiscoveryPort, &service.SessionPort}) {
    port->Service = &service;
    port->Received = Event::Notification(PPPOE_Frame_Received, port);
    if (!port->Received) return Status::OutOfResources;
    RETURN_IF_ERROR(PPPOE_Pre_Receive(*port));
  }
  service.Timer = Event::Timer(PPPOE_TimerCallback, &service);
  return service.Timer ? service.Timer.StartPeriodic(kPppoeTick) : Status::OutOfResources;
}

// Takes one step on the link, and waits until it has reached the goal or failed.
template <typename Goal>
Status Advance(PPPOEService& service, void (PppoeLink::*step)(), const Goal& reached) {
  PppoeLink& link = *service.Link;
  {
    const auto hold = HoldNotifications();
    (link.*step)();
  }
  bool succeeded = false;
  const auto isOver = [&] {
    const auto hold = HoldNotifications();
    succeeded = reached();
    return succeeded || link.Error() != PppoeError::None;
  };
  efi::ManagedNetworkProtocol* mnp = service.DiscoveryPort.Mnp.Get();
  RETURN_IF_ERROR(PollUntil(kLongestWait, isOver, [mnp] { IgnoreStatus(mnp->Poll(mnp)); }));
  if (succeeded) return Status::Success;

  DebugPrint("PPPoE failed, error code %d\n", link.Error());
  const bool refused = link.Error() == PppoeError::Pap || link.Error() == PppoeError::Chap;
  return refused ? Status::InvalidParameter : Status::Unsupported;
}

Status Setting_Ip4_Config_Table(PPPOEService& service) {
  const PppoeAddress& address = service.Link->Address();
  const PppoeIp4ConfigData config = {.Enabled = 1,
                                     .ClientAddress = address.Own,
                                     .ServerAddress = address.Peer,
                                     .Type = EtherType::PppoeSession,
                                     .VersionAndType = kPppoeVersionAndType,
                                     .Code = PppoeCode::Session,
                                     .SessionId = __builtin_bswap16(address.SessionId),
                                     .Protocol = PppProtocol::Ip};
  return service.Ip4->Configure(service.Ip4.Get(), &config.Standard);
}

Status Resetting_Ip4_Config_Table(PPPOEService& service) {
  const PppoeIp4ConfigData config{};
  return service.Ip4->Configure(service.Ip4.Get(), &config.Standard);
}

Status EFIAPI PPPOEInit(QorvPppoeProtocol* self, efi::Handle device, PPPOEService** result,
                        const PppoeConfigData* config) {
  if (device == nullptr) return Status::Aborted;
  auto service = std::make_unique<PPPOEService>();
  RETURN_IF_ERROR(PPPOE_Environment_Init(*service, device, self->ImageHandle, *config));
  RETURN_IF_ERROR(PPPOE_Init_Event(*service));
  *result = service.release();
  return Status::Success;
}

Status EFIAPI Discovery(QorvPppoeProtocol*, PPPOEService* service) {
  if (!service->Timer) return Status::NotStarted;
  return Advance(*service, &PppoeLink::StartDiscovery,
                 [service] { return service->Link->State() == PPPOEState::Session; });
}

Status EFIAPI Session(QorvPppoeProtocol*, PPPOEService* service, efi::Ipv4Address* ownAddress,
                      efi::Ipv4Address* dnsServer) {
  PppoeLink& link = *service->Link;
  if (link.State() != PPPOEState::Session) return Status::NotReady;
  // The account stays with the link until Stop: the peer may ask for the login again at any time.
  RETURN_IF_ERROR(Advance(*service, &PppoeLink::StartPpp, [&] {
    *ownAddress = link.Ppp().Ipcp.Own.Value;
    *dnsServer = link.Ppp().Ipcp.PrimaryDns.Value;
    return link.IsUp();
  }));
  return Setting_Ip4_Config_Table(*service);
}

// Ends whatever there is of the connection, however often it is called.
Status EFIAPI Stop(QorvPppoeProtocol*, PPPOEService* service) {
  const Status status = service->Ip4 ? Resetting_Ip4_Config_Table(*service) : Status::Success;
  service->Timer.Close();
  if (service->Link) {
    const auto hold = HoldNotifications();
    service->Link->PPPOETerminate();
    service->Link->ForgetAccount();
  }
  for (PppoePort* port : {&service->SessionPort, &service->DiscoveryPort}) {
    port->Mnp.Destroy();
    port->Received.Close();
  }
  service->Ip4.Destroy();
  return status;
}

}  // namespace

PPPOEService::~PPPOEService() { IgnoreStatus(Stop(&gPppoeClient, this)); }

QorvPppoeProtocol gPppoeClient = {
    .DeviceHandle = ListDevices<QorvPppoeProtocol, efi::ManagedNetworkProtocol::kServiceGuid>,
    .PPPOEInit = PPPOEInit,
    .Discovery = Discovery,
    .Session = Session,
    .Stop = Stop,
};

}  // namespace qorv
