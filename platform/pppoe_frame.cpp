#include "platform/pppoe_frame.h"

#include "platform/byte_writer.h"

namespace qorv {
namespace {

ByteWriter WriteHeader(const PppoeHeader& header, size_t payloadSize) {
  ByteWriter out;
  out.Write(header.Destination).Write(header.Source).Be16(ToUnderlying(header.Type));
  out.U8(kPppoeVersionAndType).Write(header.Code).Be16(header.SessionId);
  out.Be16(static_cast<uint16_t>(payloadSize));
  return out;
}

}  // namespace

std::optional<PppoeFrame> ParsePppoeFrame(ByteSpan frame) {
  ByteReader in(frame);
  PppoeHeader header{};
  header.Destination = in.Read<EthernetAddress>();
  header.Source = in.Read<EthernetAddress>();
  header.Type = EtherType{in.Be16()};
  const uint8_t versionAndType = in.U8();
  header.Code = PppoeCode{in.U8()};
  header.SessionId = in.Be16();
  const ByteSpan payload = in.Bytes(in.Be16());
  const bool isPppoe =
      header.Type == EtherType::PppoeDiscovery || header.Type == EtherType::PppoeSession;
  if (!in.Ok() || !isPppoe || versionAndType != kPppoeVersionAndType) return std::nullopt;
  return PppoeFrame{header, payload};
}

std::vector<uint8_t> BuildPppoeFrame(const PppoeHeader& header, ByteSpan payload) {
  return WriteHeader(header, payload.size()).Bytes(payload).Take();
}

std::vector<uint8_t> PPP_Build_Session_Frame(const PppoeHeader& header, PppProtocol protocol,
                                             ByteSpan packet) {
  ByteWriter out = WriteHeader(header, sizeof(protocol) + packet.size());
  return out.Be16(ToUnderlying(protocol)).Bytes(packet).Take();
}

PppProtocol ReadPppProtocol(ByteReader& payload) {
  const uint8_t first = payload.U8();
  if (first == ToUnderlying(PppProtocol::Ip)) return PppProtocol::Ip;
  return static_cast<PppProtocol>(first << 8 | payload.U8());
}

}  // namespace qorv
