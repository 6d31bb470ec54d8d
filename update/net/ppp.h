// PPP from the first LCP packet to an address. It is driven by packets and ticks alone, and each
// phase begins in the very call that ends the one before, so nothing that follows at once is
// missed.
#pragma once

#include <functional>

#include "update/net/ipcp.h"
#include "update/net/lcp.h"
#include "update/net/ppp_login.h"

namespace qorv {

struct PppControl {
  std::function<void(PppProtocol protocol, ByteSpan packet)> Send;
  LCPService Lcp;
  PppLogin Login;
  IPCPRecord Ipcp;
};

// Takes a session frame's payload.
void PPP_Dispatch(PppControl& ppp, ByteSpan payload);

// Every half second.
void TickPpp(PppControl& ppp);

}  // namespace qorv
