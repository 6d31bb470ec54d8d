// The PPPoE client: runs a PppoeLink on a network device, and hands its session to the firmware's
// IPv4 driver.
#pragma once

#include <optional>

#include "platform/efi/ip4.h"
#include "platform/event.h"
#include "platform/protocols/network_clients.h"
#include "platform/service_child.h"
#include "update/net/PPPOELib.h"

namespace qorv {

extern QorvPppoeProtocol gPppoeClient;

// Receives the frames of one type. A Managed Network instance filters only one, and the peer's PADT
// is a discovery frame that comes during the session, so a connection has two.
struct PppoePort {
  PPPOEService* Service;
  efi::ManagedNetworkToken Token;
  Event Received;
  ServiceChild<efi::ManagedNetworkProtocol> Mnp;
};

// The notifications of its ports and its timer change the link, at TPL_CALLBACK.
struct PPPOEService {
  ~PPPOEService();

  std::optional<PppoeLink> Link;
  ServiceChild<efi::Ip4Protocol> Ip4;
  PppoePort DiscoveryPort;
  PppoePort SessionPort;
  Event Timer;
};

}  // namespace qorv
