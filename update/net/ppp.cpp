#include "update/net/ppp.h"

namespace qorv {
namespace {

void LCP_Send_Protocol_Reject(PppControl& ppp, ByteSpan payload) {
  // It bears the identifier that the rejected packet would have, were it a control packet.
  ByteReader rejected(payload);
  rejected.Skip(sizeof(PppProtocol) + sizeof(PppPacket::Code));
  ppp.Send(PppProtocol::Lcp,
           BuildPppPacket(ToUnderlying(LcpCode::ProtocolReject), rejected.U8(), payload));
}

void PPP_LCP_Interpret(PppControl& ppp, const PppPacket& packet) {
  InterpretNegotiation(ppp, ppp.Lcp, packet);
}

void PPP_NCP_IP_Interpret(PppControl& ppp, const PppPacket& packet) {
  InterpretNegotiation(ppp, ppp.Ipcp, packet);
}

using Interpreter = void (*)(PppControl& ppp, const PppPacket& packet);

Interpreter PPP_Find_Protocol(PppProtocol protocol) {
  switch (protocol) {
    case PppProtocol::Lcp: return PPP_LCP_Interpret;
    case PppProtocol::Pap: return PPP_PAP_Interpret;
    case PppProtocol::Chap: return PPP_CHAP_Interpret;
    case PppProtocol::Ipcp: return PPP_NCP_IP_Interpret;
    default: return nullptr;
  }
}

// Starts the phase whose turn has come. All begin anew when the peer reopens LCP.
void Check_PPP_Output(PppControl& ppp) {
  if (!ppp.Lcp.IsOpen()) {
    if (ppp.Login.State != LoginState::Refused) ppp.Login.State = LoginState::Idle;
    ppp.Ipcp = {};
    return;
  }
  if (ppp.Login.State == LoginState::Idle) StartLogin(ppp);
  if (ppp.Login.State == LoginState::Accepted && ppp.Ipcp.State == PppState::Initial) {
    ppp.Ipcp.State = PppState::ReqSent;
    StartNegotiation(ppp, ppp.Ipcp);
  }
}

}  // namespace

void PPP_Dispatch(PppControl& ppp, ByteSpan payload) {
  ByteReader in(payload);
  const PppProtocol protocol = ReadPppProtocol(in);
  if (!in.Ok() || protocol == PppProtocol::Ip) return;  // That is the IPv4 driver's business.
  const Interpreter interpret = PPP_Find_Protocol(protocol);
  if (interpret == nullptr) return LCP_Send_Protocol_Reject(ppp, payload);
  if (const auto packet = ParsePppPacket(in.Rest())) {
    interpret(ppp, *packet);
    Check_PPP_Output(ppp);
  }
}

void TickPpp(PppControl& ppp) {
  TickNegotiation(ppp, ppp.Lcp);
  TickLogin(ppp);
  TickNegotiation(ppp, ppp.Ipcp);
}

}  // namespace qorv
