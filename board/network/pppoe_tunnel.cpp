#include "board/network/pppoe_tunnel.h"

#include <algorithm>

#include "board/network/tcp_segment_size.h"
#include "platform/byte_writer.h"
#include "platform/efi/simple_network.h"
#include "platform/event.h"
#include "platform/handles.h"

namespace qorv::board {
namespace {

using Frame = std::vector<uint8_t>;
using Snp = efi::SimpleNetworkProtocol;

// A caller gets its buffer back through GetStatus, so that has to know which of ours stands for it.
struct Substitute {
  void* CallersBuffer;
  Frame Sent;  // empty when nothing went out
};

// An adapter whose functions have been replaced. They stay so, for the frames still under way.
struct Adapter {
  Snp* Instance;
  Snp Stock;
  std::optional<PppoeHeader> Tunnel;
  std::vector<Substitute> Substitutes;
  std::vector<Frame> ArpReplies;
};

std::vector<Adapter> gAdapters;

Adapter& AdapterOf(const Snp* instance) {
  return *std::ranges::find(gAdapters, instance, &Adapter::Instance);
}

// The header of a frame that seems to come from the peer.
ByteWriter FromPeer(const PppoeHeader& tunnel, EtherType type) {
  ByteWriter frame;
  frame.Write(tunnel.Source).Write(tunnel.Destination).Be16(ToUnderlying(type));
  return frame;
}

void AnswerArp(Adapter& adapter, ByteSpan packet) {
  constexpr size_t kAddressKindsSize = 6;
  constexpr uint16_t kRequest = 1;
  constexpr uint16_t kReply = 2;
  ByteReader in(packet);
  const ByteSpan kinds = in.Bytes(kAddressKindsSize);
  const uint16_t operation = in.Be16();
  const auto askerHardware = in.Read<EthernetAddress>();
  const auto asker = in.Read<efi::Ipv4Address>();
  in.Skip(sizeof(EthernetAddress));
  const auto wanted = in.Read<efi::Ipv4Address>();
  if (!in.Ok() || operation != kRequest || wanted == asker) return;

  ByteWriter reply = FromPeer(*adapter.Tunnel, EtherType::Arp);
  reply.Bytes(kinds).Be16(kReply).Write(adapter.Tunnel->Destination).Write(wanted);
  adapter.ArpReplies.push_back(reply.Write(askerHardware).Write(asker).Take());
}

Status SendDatagram(Adapter& adapter, void* callersBuffer, ByteSpan datagram) {
  if (datagram.size() > kPppoeMru) return Status::BadBufferSize;
  Frame frame = PPP_Build_Session_Frame(*adapter.Tunnel, PppProtocol::Ip, datagram);
  LimitTcpSegmentSize(MutableByteSpan(frame).last(datagram.size()), kPppoeMru);
  RETURN_IF_ERROR(adapter.Stock.Transmit(adapter.Instance, 0, frame.size(), frame.data(), nullptr,
                                         nullptr, nullptr));
  adapter.Substitutes.push_back({callersBuffer, std::move(frame)});
  return Status::Success;
}

// Nothing unless the frame is a datagram in this session.
std::optional<ByteSpan> DatagramIn(ByteSpan bytes, const PppoeHeader& tunnel) {
  const auto frame = ParsePppoeFrame(bytes);
  if (!frame) return std::nullopt;
  const PppoeHeader& header = frame->Header;
  ByteReader payload(frame->Payload);
  const bool isOurs = header.Type == tunnel.Type && header.Code == tunnel.Code &&
                      header.SessionId == tunnel.SessionId && header.Source == tunnel.Destination &&
                      header.Destination == tunnel.Source;
  if (!isOurs || ReadPppProtocol(payload) != PppProtocol::Ip) return std::nullopt;
  return payload.Rest();
}

EtherType TypeOf(ByteSpan frame) {
  ByteReader in(frame);
  in.Skip(2 * sizeof(EthernetAddress));
  return EtherType{in.Be16()};
}

// Fills `room` with the next frame for the stack, and cuts it to that.
Status NextFrame(Adapter& adapter, MutableByteSpan& room, size_t* size) {
  if (!adapter.ArpReplies.empty()) {
    *size = adapter.ArpReplies.back().size();
    if (*size > room.size()) return Status::BufferTooSmall;
    room = room.first(CopyBytes(room, adapter.ArpReplies.back()));
    adapter.ArpReplies.pop_back();
    return Status::Success;
  }
  RETURN_IF_ERROR(adapter.Stock.Receive(adapter.Instance, nullptr, size, room.data(), nullptr,
                                        nullptr, nullptr));
  room = room.first(*size);
  // What comes from outside the session must not pass for the internet.
  if (TypeOf(room) == EtherType::Ipv4 || TypeOf(room) == EtherType::Arp) return Status::NotReady;
  if (const auto datagram = DatagramIn(room, *adapter.Tunnel)) {
    const size_t header = CopyBytes(room, FromPeer(*adapter.Tunnel, EtherType::Ipv4).Span());
    room = room.first(header + CopyBytes(room.subspan(header), *datagram));
    LimitTcpSegmentSize(room.subspan(header), kPppoeMru);
  }
  return Status::Success;
}

Status EFIAPI Transmit(Snp* self, size_t headerSize, size_t size, void* buffer,
                       const efi::MacAddress* source, const efi::MacAddress* destination,
                       const uint16_t* protocol) {
  const auto hold = HoldNotifications();
  Adapter& adapter = AdapterOf(self);
  if (adapter.Tunnel && buffer != nullptr && size >= kEthernetHeaderSize) {
    const ByteSpan frame(static_cast<const uint8_t*>(buffer), size);
    const EtherType type = headerSize != 0 && protocol ? EtherType{*protocol} : TypeOf(frame);
    const ByteSpan packet = frame.subspan(kEthernetHeaderSize);
    if (type == EtherType::Ipv4) return SendDatagram(adapter, buffer, packet);
    if (type == EtherType::Arp) {
      AnswerArp(adapter, packet);
      adapter.Substitutes.push_back({buffer});
      return Status::Success;
    }
  }
  return adapter.Stock.Transmit(self, headerSize, size, buffer, source, destination, protocol);
}

Status EFIAPI GetStatus(Snp* self, uint32_t* interrupts, void** sent) {
  const auto hold = HoldNotifications();
  Adapter& adapter = AdapterOf(self);
  RETURN_IF_ERROR(adapter.Stock.GetStatus(self, interrupts, sent));
  if (sent == nullptr) return Status::Success;
  // When the adapter has nothing to give back, null finds a frame that never reached it.
  const auto substitute = std::ranges::find_if(
      adapter.Substitutes, [&](const Substitute& entry) { return entry.Sent.data() == *sent; });
  if (substitute != adapter.Substitutes.end()) {
    *sent = substitute->CallersBuffer;
    adapter.Substitutes.erase(substitute);
  }
  return Status::Success;
}

Status EFIAPI Receive(Snp* self, size_t* headerSize, size_t* size, void* buffer,
                      efi::MacAddress* source, efi::MacAddress* destination, uint16_t* protocol) {
  const auto hold = HoldNotifications();
  Adapter& adapter = AdapterOf(self);
  if (!adapter.Tunnel || size == nullptr || buffer == nullptr) {
    return adapter.Stock.Receive(self, headerSize, size, buffer, source, destination, protocol);
  }
  MutableByteSpan frame(static_cast<uint8_t*>(buffer), *size);
  RETURN_IF_ERROR(NextFrame(adapter, frame, size));
  *size = frame.size();
  if (headerSize != nullptr) *headerSize = kEthernetHeaderSize;
  if (protocol != nullptr) *protocol = ToUnderlying(TypeOf(frame));
  ByteReader header(frame);
  for (efi::MacAddress* address : {destination, source}) {
    const ByteSpan bytes = header.Bytes(sizeof(EthernetAddress));
    if (address != nullptr) CopyBytes(*address, bytes);
  }
  return Status::Success;
}

Adapter& Intercept(Snp& instance) {
  if (instance.Transmit != Transmit) {
    gAdapters.push_back({&instance, instance});
    instance.Transmit = Transmit;
    instance.GetStatus = GetStatus;
    instance.Receive = Receive;
  }
  return AdapterOf(&instance);
}

}  // namespace

Status OpenPppoeTunnel(const PppoeHeader& outgoing) {
  const auto hold = HoldNotifications();
  ClosePppoeTunnel();
  for (const efi::Handle handle : LocateHandles<Snp>()) {
    Snp& instance = *HandleProtocol<Snp>(handle);
    if (ByteReader(instance.Mode->CurrentAddress).Read<EthernetAddress>() == outgoing.Source) {
      Intercept(instance).Tunnel = outgoing;
      return Status::Success;
    }
  }
  return Status::NotFound;
}

void ClosePppoeTunnel() {
  const auto hold = HoldNotifications();
  for (Adapter& adapter : gAdapters) {
    adapter.Tunnel.reset();
    adapter.ArpReplies.clear();
  }
}

}  // namespace qorv::board
