/*
 * Implements the network protocols that a driver calls, and answers them from the callbacks and
 * fields of one NetworkPort. A Binding creates an instance for each child, and kCall leads from
 * the protocol's function pointer to the member function. Results travel through Complete, which
 * stores a status in the token and signals its event. A receive that finds no data is parked in
 * Pending until data comes or it is aborted. Managed Network and UDP lend out buffers of the
 * instance, which stay valid until its next delivery; TCP copies into the caller's buffer.
 */
#include "tests/firmware/network.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/assert.h"
#include "platform/efi/ip4_config.h"
#include "platform/event.h"
#include "platform/handles.h"

namespace qorv::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The status must be in place before the signal, since the event's handler reads it.
void Complete(efi::CompletionToken& token, Status result) {
  token.Result = result;
  IgnoreStatus(gBootServices->SignalEvent(token.Event));
}

// Ends a pending request, if there is one.
template <typename Token>
void Abort(Token*& pending) {
  // Pending is cleared before the event is signalled, so a handler that posts a new request does
  // not have it wiped out.
  if (pending != nullptr) Complete(std::exchange(pending, nullptr)->Completion, Status::Aborted);
}

ByteSpan BytesIn(const efi::FragmentData& fragment) {
  return {static_cast<const uint8_t*>(fragment.FragmentBuffer), fragment.FragmentLength};
}

// Makes a member function of an instance a member of its protocol.
template <auto Member>
struct Thunk;
// Takes the argument types from the member's signature and puts the protocol pointer in front,
// which gives the function that the protocol table expects. The cast is valid because each
// instance derives from its protocol.
template <typename Instance, typename... Arguments, Status (Instance::*Member)(Arguments...)>
struct Thunk<Member> {
  static Status EFIAPI Call(typename Instance::Self* self, Arguments... arguments) {
    // The guard lives until the member function has returned, and so covers the signals that it
    // sends.
    const auto hold = HoldNotifications();
    return (static_cast<Instance*>(self)->*Member)(arguments...);
  }
};
template <auto Member>
constexpr auto kCall = Thunk<Member>::Call;

// Base of the child instances. The empty braces clear the protocol table, so a service that the
// derived type does not set is a null pointer. Handle starts as null, which makes the first
// installation create one.
template <typename Protocol>
struct Instance : Protocol {
  explicit Instance(NetworkPort& port) : Protocol{}, Port(port) {}

  NetworkPort& Port;
  efi::Handle Handle = nullptr;
};

template <typename Protocol>
Status EFIAPI Idle(Protocol*) {
  return Status::NotReady;
}

template <typename Protocol>
Status EFIAPI AddRoute(Protocol* self, bool, const efi::Ipv4Address*, const efi::Ipv4Address*,
                       const efi::Ipv4Address* gateway) {
  // A route leaves just its gateway behind, for the test to look at; traffic is not routed. UDP
  // and TCP share this function, as both derive from Instance of their protocol.
  static_cast<Instance<Protocol>*>(self)->Port.Gateways.push_back(*gateway);
  return Status::Success;
}

struct ManagedNetwork : Instance<efi::ManagedNetworkProtocol> {
  explicit ManagedNetwork(NetworkPort& port) : Instance(port) {
    GetModeData = kCall<&ManagedNetwork::OnGetModeData>;
    Configure = kCall<&ManagedNetwork::OnConfigure>;
    Transmit = kCall<&ManagedNetwork::OnTransmit>;
    Receive = kCall<&ManagedNetwork::OnReceive>;
    Poll = Idle;
  }

  Status OnGetModeData(efi::ManagedNetworkConfigData*, efi::SimpleNetworkMode* mode) {
    *mode = {.MediaHeaderSize = kEthernetHeaderSize};
    CopyBytes(mode->CurrentAddress, NetworkPort::kAddress);
    return Status::Success;
  }

  Status OnConfigure(const efi::ManagedNetworkConfigData* config) {
    // Filter is the EtherType to receive, and 0 doubles as the mark of an instance that is not
    // configured. A null configuration resets the instance and ends its waiting receive.
    Filter = config != nullptr ? config->ProtocolTypeFilter : 0;
    if (config == nullptr) Abort(Pending);
    return Status::Success;
  }

  Status OnTransmit(efi::ManagedNetworkToken* token) {
    const efi::ManagedNetworkTransmitData& data = *token->TxData;
    // The frame must lie in one fragment with its header, such as 14 + 46 = 60 bytes, because Wire
    // is shown that fragment alone.
    QORV_ASSERT(data.HeaderLength + data.DataLength == data.Fragment.FragmentLength);
    QORV_ASSERT(data.DataLength <= kEthernetMtu);
    // Runs on the driver's stack, before the transmit completes. Without a Wire the frame is lost,
    // yet the driver sees success, as on a real line.
    if (Port.Wire) Port.Wire(BytesIn(data.Fragment));
    Complete(token->Completion, Status::Success);
    return Status::Success;
  }

  Status OnReceive(efi::ManagedNetworkToken* token) {
    if (Filter == 0) return Status::NotStarted;
    // One receive is held at a time. If a frame is queued already, the token completes before this
    // returns.
    Pending = token;
    HandOver();
    return Status::Success;
  }

  void Offer(ByteSpan frame) {
    ByteReader in(frame);
    in.Skip(2 * sizeof(EthernetAddress));
    // The EtherType follows the two addresses, at offset 12. The test for 0 keeps a frame of type
    // 0 from an instance that is not configured.
    if (in.Be16() != Filter || Filter == 0) return;
    // A copy, since the caller's bytes may be gone before a receive is posted.
    Queue.emplace_back(frame.begin(), frame.end());
    HandOver();
  }

  // Brings a waiting receive and a queued frame together. Both OnReceive and Offer call it, so it
  // does not matter which of the two comes first.
  void HandOver() {
    if (Pending == nullptr || Queue.empty()) return;
    // Frame owns the bytes that Received points into. The next delivery replaces both, so the
    // driver must be done with one frame before it gets another.
    Frame = std::move(Queue.front());
    Queue.pop_front();
    Received = {.RecycleEvent = Recycle.Get(),
                .DataLength = static_cast<uint32_t>(Frame.size() - kEthernetHeaderSize),
                .ProtocolType = Filter,
                .DestinationAddress = Frame.data(),
                .SourceAddress = Frame.data() + sizeof(EthernetAddress),
                .PacketData = Frame.data() + kEthernetHeaderSize};
    Pending->RxData = &Received;
    Complete(std::exchange(Pending, nullptr)->Completion, Status::Success);
  }

  uint16_t Filter = 0;
  std::deque<Bytes> Queue;
  Bytes Frame;
  efi::ManagedNetworkReceiveData Received{};
  efi::ManagedNetworkToken* Pending = nullptr;
  Event Recycle = Event::Timer();
};

struct Ip4 : Instance<efi::Ip4Protocol> {
  explicit Ip4(NetworkPort& port) : Instance(port) { Configure = kCall<&Ip4::OnConfigure>; }

  Status OnConfigure(const efi::Ip4ConfigData* config) {
    // The configuration is read as the larger PPPoE structure, so callers must pass one of those.
    // A disabled session clears what the port recorded, while a null configuration leaves it as it
    // was.
    if (const auto* session = reinterpret_cast<const PppoeIp4ConfigData*>(config)) {
      Port.PppoeSession = session->Enabled ? std::optional(*session) : std::nullopt;
    }
    return Status::Success;
  }
};

struct Udp4 : Instance<efi::Udp4Protocol> {
  explicit Udp4(NetworkPort& port) : Instance(port) {
    GetModeData = kCall<&Udp4::OnGetModeData>;
    Configure = kCall<&Udp4::OnConfigure>;
    Routes = AddRoute;
    Transmit = kCall<&Udp4::OnTransmit>;
    Receive = kCall<&Udp4::OnReceive>;
    Cancel = kCall<&Udp4::OnCancel>;
    Poll = Idle;
  }

  Status OnGetModeData(efi::Udp4ConfigData*, efi::Ip4ModeData*, efi::ManagedNetworkConfigData*,
                       efi::SimpleNetworkMode*) {
    return Status::Success;
  }

  Status OnConfigure(const efi::Udp4ConfigData* config) {
    // A null configuration is a reset, and what it has to end is the waiting receive.
    if (config == nullptr) return OnCancel(nullptr);
    Port.UdpConfigurations.push_back(*config);
    return Status::Success;
  }

  Status OnTransmit(efi::Udp4Token* token) {
    // The answer is kept for the next receive that is posted. Silence from the callback also
    // discards an earlier answer that was not fetched.
    if (Port.Udp) Answer = Port.Udp(BytesIn(token->TxData->Fragment));
    Complete(token->Completion, Status::Success);
    return Status::Success;
  }

  // In two fragments, as a driver may.
  Status OnReceive(efi::Udp4Token* token) {
    if (!Answer) {
      Pending = token;
      return Status::Success;
    }
    // Empties Answer, so that a datagram is received once, and keeps the bytes alive in Datagram
    // while the driver reads them.
    Datagram = *std::exchange(Answer, std::nullopt);
    const auto size = static_cast<uint32_t>(Datagram.size());
    // 301 bytes become fragments of 150 and 151. The halves are sized separately so that an odd
    // byte is not lost.
    Received = {{.RecycleSignal = Recycle.Get(),
                 .DataLength = size,
                 .FragmentCount = 2,
                 .Fragment = {size / 2, Datagram.data()}},
                {size - size / 2, Datagram.data() + size / 2}};
    token->RxData = &Received.Data;
    Complete(token->Completion, Status::Success);
    return Status::Success;
  }

  Status OnCancel(efi::Udp4Token*) {
    Abort(Pending);
    return Status::Success;
  }

  std::optional<Bytes> Answer;
  Bytes Datagram;
  // The fragment table at the end of the receive data is declared with one entry. Second lies
  // directly behind it and serves as the next, so the order of these members matters.
  struct {
    efi::Udp4ReceiveData Data;
    efi::FragmentData Second;
  } Received{};
  efi::Udp4Token* Pending = nullptr;
  Event Recycle = Event::Timer();
};

struct Tcp4 : Instance<efi::Tcp4Protocol> {
  using Ending = TcpReply::Ending;

  explicit Tcp4(NetworkPort& port) : Instance(port) {
    Configure = kCall<&Tcp4::OnConfigure>;
    Routes = AddRoute;
    Connect = kCall<&Tcp4::OnConnect>;
    Transmit = kCall<&Tcp4::OnTransmit>;
    Receive = kCall<&Tcp4::OnReceive>;
    Close = kCall<&Tcp4::OnClose>;
    Poll = kCall<&Tcp4::OnPoll>;
  }

  Status OnConfigure(const efi::Tcp4ConfigData* config) {
    if (config != nullptr) Port.TcpConnections.push_back(config->AccessPoint);
    Abort(Pending);
    return Status::Success;
  }

  Status OnConnect(efi::CompletionToken* token) {
    // Without a server the token is never completed, and the driver has to give up by its own
    // timeout.
    if (Port.Tcp) Complete(*token, Status::Success);
    return Status::Success;
  }

  Status OnTransmit(efi::Tcp4IoToken* token) {
    const ByteSpan request = BytesIn(token->TxData->Fragment);
    // Once a reply ends the connection, later requests get no new one, and what is left of the old
    // reply can still be read. Otherwise the new reply replaces the old, unread bytes included.
    if (Reply.Then == Ending::StayOpen) {
      Reply = Port.Tcp({request.begin(), request.end()});
      Position = 0;
    }
    Complete(token->Completion, Status::Success);
    return Status::Success;
  }

  Status OnReceive(efi::Tcp4IoToken* token) {
    // A stall comes before everything else: it holds back bytes that are ready as well as the end
    // of the connection.
    if (IsStalled()) {
      Pending = token;
      return Status::Success;
    }
    const ByteSpan rest = ByteSpan(Reply.Bytes).subspan(Position);
    // The ending takes effect when the bytes are used up. A close is returned directly and the
    // token's event stays quiet, whereas a reset is accepted and then reported through the token.
    if (rest.empty()) {
      if (Reply.Then == Ending::Close) return Status::ConnectionFin;
      if (Reply.Then == Ending::Reset) Complete(token->Completion, Status::ConnectionReset);
      if (Reply.Then == Ending::StayOpen) Pending = token;
      return Status::Success;
    }
    efi::Tcp4ReceiveData& data = *token->RxData;
    // The smaller of the driver's buffer and PieceSize limits a receive. A reply of 1000 bytes
    // with pieces of 400 arrives in a 1024-byte buffer as 400, 400 and 200.
    const size_t room = std::min<size_t>(data.Fragment.FragmentLength, Reply.PieceSize);
    data.DataLength = data.Fragment.FragmentLength = static_cast<uint32_t>(
        CopyBytes({static_cast<uint8_t*>(data.Fragment.FragmentBuffer), room}, rest));
    Position += data.DataLength;
    Complete(token->Completion, Status::Success);
    return Status::Success;
  }

  Status OnPoll() {
    // Nothing announces the end of a stall, so polling looks for it and submits the parked receive
    // again. Pending is emptied first because OnReceive may park the token anew.
    if (Pending != nullptr && Reply.Stalled && !IsStalled()) {
      IgnoreStatus(OnReceive(std::exchange(Pending, nullptr)));
    }
    return Status::Success;
  }

  bool IsStalled() const { return Reply.Stalled && Reply.Stalled(); }

  Status OnClose(efi::Tcp4CloseToken* token) {
    Complete(token->Completion, Status::Success);
    return Status::Success;
  }

  TcpReply Reply;
  size_t Position = 0;
  efi::Tcp4IoToken* Pending = nullptr;
};

template <typename Child>
struct Binding : efi::ServiceBindingProtocol {
  Binding(NetworkPort& port, efi::Handle& device)
      : ServiceBindingProtocol{kCall<&Binding::OnCreate>, kCall<&Binding::OnDestroy>}, Port(port) {
    // The bindings share the device handle. The first to be installed creates it, and the others
    // add their protocol to it.
    QORV_ASSERT(Succeeded(InstallProtocol(device, Child::kServiceGuid, this)));
  }

  Status OnCreate(efi::Handle* handle) {
    // Each child has its own allocation, so its address, which the protocol database stores,
    // survives growth of the vector.
    Child& child = *Children.emplace_back(std::make_unique<Child>(Port));
    RETURN_IF_ERROR(InstallProtocol<typename Child::Self>(child.Handle, child));
    *handle = child.Handle;
    return Status::Success;
  }

  Status OnDestroy(efi::Handle handle) {
    const auto child = std::ranges::find(Children, handle, &Child::Handle);
    QORV_ASSERT(child != Children.end());
    // The protocol goes first, as erasing the child frees the memory that it points to. If that
    // fails, the child stays.
    RETURN_IF_ERROR(UninstallProtocol<typename Child::Self>(handle, **child));
    Children.erase(child);
    return Status::Success;
  }

  NetworkPort& Port;
  std::vector<std::unique_ptr<Child>> Children;
};

struct Ip4Config : efi::Ip4ConfigProtocol {
  Ip4Config(NetworkPort& port, efi::Handle& device)
      : Ip4ConfigProtocol{kCall<&Ip4Config::OnStart>, kCall<&Ip4Config::OnStop>,
                          kCall<&Ip4Config::OnGetData>},
        Port(port) {
    QORV_ASSERT(Succeeded(InstallProtocol<Ip4ConfigProtocol>(device, *this)));
  }

  Status OnStart(efi::EventHandle done, efi::EventHandle) {
    // DhcpStarts counts the starts that were accepted, not those refused because DHCP was running.
    if (std::exchange(Port.DhcpRunning, true)) return Status::AlreadyStarted;
    ++Port.DhcpStarts;
    // With a lease the event is signalled before the call returns. Without one DHCP keeps running
    // and never finishes, until it is stopped.
    return Port.Dhcp ? gBootServices->SignalEvent(done) : Status::Success;
  }

  Status OnStop() {
    return std::exchange(Port.DhcpRunning, false) ? Status::Success : Status::NotStarted;
  }

  // Needs a lease in Port.Dhcp. The first route is the local subnet without a gateway, the second
  // the default route through the router.
  Status OnGetData(size_t* size, efi::Ip4IpConfigData* data) {
    const efi::Ip4Route routes[] = {{.SubnetMask = Port.Dhcp->Mask},
                                    {.GatewayAddress = Port.Dhcp->Router}};
    const size_t needed = sizeof(*data) + sizeof(routes);
    // The caller learns the full size in either case. Too small a buffer is not touched, so the
    // first call may pass size 0 and no buffer.
    if (std::exchange(*size, needed) < needed) return Status::BufferTooSmall;
    *data = {Port.Dhcp->Address, Port.Dhcp->Mask, std::size(routes),
             reinterpret_cast<efi::Ip4Route*>(data + 1)};
    std::ranges::copy(routes, data->RouteTable);
    return Status::Success;
  }

  NetworkPort& Port;
};

}  // namespace

struct NetworkPort::Drivers {
  Drivers(NetworkPort& port, efi::Handle& device)
      : Frames(port, device),
        Ip(port, device),
        Udp(port, device),
        Tcp(port, device),
        Config(port, device) {}

  Binding<ManagedNetwork> Frames;
  Binding<Ip4> Ip;
  Binding<Udp4> Udp;
  Binding<Tcp4> Tcp;
  Ip4Config Config;
};

// handle_ is declared before drivers_ and is therefore null by the time the first binding installs
// itself on it.
NetworkPort::NetworkPort() : drivers_(std::make_unique<Drivers>(*this, handle_)) {}
// Defined here because deleting Drivers needs its complete type.
NetworkPort::~NetworkPort() = default;

void NetworkPort::Deliver(ByteSpan frame) {
  // Offer signals receive events, and a handler that created or destroyed an instance would change
  // Children during the walk.
  const auto hold = HoldNotifications();
  for (const auto& instance : drivers_->Frames.Children) instance->Offer(frame);
}

void NetworkPort::CloseConnections() {
  for (const auto& connection : drivers_->Tcp.Children) {
    // Bytes of the current reply are still handed out before the close shows. Connections created
    // later are not affected.
    connection->Reply.Then = TcpReply::Ending::Close;
  }
}

// Comes to 0 when the driver has destroyed every child that it created.
size_t NetworkPort::OpenInstances() const {
  return drivers_->Frames.Children.size() + drivers_->Ip.Children.size() +
         drivers_->Udp.Children.size() + drivers_->Tcp.Children.size();
}

}  // namespace qorv::test
