#pragma once

#include "platform/efi/ip4.h"
#include "platform/pppoe_frame.h"

namespace qorv {

// What the driver gives to an IPv4 instance's Configure, in place of the standard record. While
// `Enabled` is 1, the board's IPv4 driver carries all datagrams of that adapter in this PPPoE
// session: without ARP, from a station whose mask is 255.255.255.255, and within kPppoeMru.
struct PppoeIp4ConfigData {
  efi::Ip4ConfigData Standard;  // all zero, which tells this record from a standard one
  uint8_t Enabled;
  EthernetAddress ClientAddress;
  EthernetAddress ServerAddress;
  uint8_t Reserved1;
  EtherType Type;
  uint8_t VersionAndType;
  PppoeCode Code;
  uint16_t SessionId;  // in network byte order, unlike the other numbers
  PppProtocol Protocol;
  uint16_t Reserved2;
};
static_assert(sizeof(PppoeIp4ConfigData) == 52 && offsetof(PppoeIp4ConfigData, Type) == 42);

}  // namespace qorv
