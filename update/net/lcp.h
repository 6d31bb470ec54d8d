// The options of the Link Control Protocol (RFC 1661).
#pragma once

#include "update/net/ppp_negotiation.h"

namespace qorv {

extern const PppOptionRules kLcpRules;

enum class PppAuthType : uint8_t { None, Chap, Pap };

// Never 0, and never `other`.
uint32_t LCP_Magic_Number(uint32_t other = 0);

struct LCPService : PppNegotiation {
  LCPService() : PppNegotiation{&kLcpRules} {}

  bool MruEnabled = true;
  uint16_t Mru = kPppoeMru;
  uint32_t MagicNumber = LCP_Magic_Number();  // 0 once the peer has rejected the option
  PppAuthType PPPAuthType = PppAuthType::None;
};

}  // namespace qorv
