// A connection by cable, whose addresses the firmware obtains by DHCP.
#pragma once

#include "platform/protocols/network_clients.h"

namespace qorv {

extern QorvCableProtocol gCableClient;

}  // namespace qorv
