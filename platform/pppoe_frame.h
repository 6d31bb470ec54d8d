// Ethernet and PPPoE frames (RFC 2516), which the driver and the board's IPv4 both handle.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/byte_reader.h"

namespace qorv {

using EthernetAddress = std::array<uint8_t, 6>;
inline constexpr EthernetAddress kBroadcastAddress = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

enum class EtherType : uint16_t {
  Ipv4 = 0x0800,
  Arp = 0x0806,
  PppoeDiscovery = 0x8863,
  PppoeSession = 0x8864,
};

enum class PppoeCode : uint8_t {
  Session = 0x00,
  Pado = 0x07,
  Padi = 0x09,
  Padr = 0x19,
  Pads = 0x65,
  Padt = 0xA7,
};

enum class PppProtocol : uint16_t {
  Ip = 0x0021,
  Ipcp = 0x8021,
  Lcp = 0xC021,
  Pap = 0xC023,
  Chap = 0xC223,
};

inline constexpr uint8_t kPppoeVersionAndType = 0x11;
inline constexpr size_t kEthernetHeaderSize = 14;
inline constexpr size_t kEthernetMtu = 1500;
inline constexpr size_t kPppoeHeaderSize = 6;
// What a session frame takes from Ethernet's room: the PPPoE header and the PPP protocol.
inline constexpr size_t kPppoeOverhead = kPppoeHeaderSize + sizeof(PppProtocol);
inline constexpr uint16_t kPppoeMru = kEthernetMtu - kPppoeOverhead;

struct PppoeHeader {
  EthernetAddress Destination;
  EthernetAddress Source;
  EtherType Type;
  PppoeCode Code;
  uint16_t SessionId;
};

struct PppoeFrame {
  PppoeHeader Header;
  ByteSpan Payload;  // without Ethernet's padding
};

// Nothing for another kind of frame, or for one that is shorter than it says.
std::optional<PppoeFrame> ParsePppoeFrame(ByteSpan frame);

// A whole frame. It holds no other copy of the payload, so wiping it leaves none.
std::vector<uint8_t> BuildPppoeFrame(const PppoeHeader& header, ByteSpan payload);
std::vector<uint8_t> PPP_Build_Session_Frame(const PppoeHeader& header, PppProtocol protocol,
                                             ByteSpan packet);

// Reads the protocol that a session frame's payload begins with, in its short form too.
PppProtocol ReadPppProtocol(ByteReader& payload);

}  // namespace qorv
