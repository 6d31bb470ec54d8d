// The options of the IP Control Protocol (RFC 1332), with those for DNS servers (RFC 1877).
#pragma once

#include "platform/efi/network_types.h"
#include "update/net/ppp_negotiation.h"

namespace qorv {

extern const PppOptionRules kIpcpRules;

// Asking for 0.0.0.0 makes the peer name the address that it assigns.
struct IpcpAddress {
  efi::Ipv4Address Value{};
  bool Requested = true;
};

struct IPCPRecord : PppNegotiation {
  IPCPRecord() : PppNegotiation{&kIpcpRules} {}

  IpcpAddress Own;
  IpcpAddress PrimaryDns;
  IpcpAddress SecondaryDns;
};

}  // namespace qorv
