// Carries the stock IPv4 driver's frames in a PPPoE session, by standing between it and the
// adapter. To the driver the session looks like an Ethernet on which the peer has every address.
#pragma once

#include "platform/pppoe_frame.h"
#include "platform/status.h"

namespace qorv::board {

// `outgoing` heads the frames to send, and its source chooses the adapter. There is one tunnel.
Status OpenPppoeTunnel(const PppoeHeader& outgoing);
void ClosePppoeTunnel();

}  // namespace qorv::board
