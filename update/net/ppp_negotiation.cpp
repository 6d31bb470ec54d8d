#include "update/net/ppp_negotiation.h"

#include <algorithm>

#include "update/net/ppp.h"

namespace qorv {
namespace {

using enum PppState;
using enum LcpCode;

// A packet, and the negotiation that it is for.
struct Input {
  PppControl& Ppp;
  PppNegotiation& Link;
  const PppPacket& Packet;

  LcpCode Code() const { return LcpCode{Packet.Code}; }
};

// Sending. A frame that cannot be sent is as good as lost, which the restart timers of both sides
// make up for.

void LCP_Send_Config_Req(PppControl& ppp, PppNegotiation& link) {
  link.Request = BuildPppPacket(ToUnderlying(ConfigureRequest), PPP_Next_Identifier(),
                                link.Rules->RequestOptions(ppp).Span());
  link.RequestAnswered = false;
  ppp.Send(link.Rules->Protocol, link.Request);
}

void Answer(const Input& in, LcpCode code, ByteSpan data) {
  in.Ppp.Send(in.Link.Rules->Protocol,
              BuildPppPacket(ToUnderlying(code), in.Packet.Identifier, data));
}

void LCP_Send_Terminate_Req(PppControl& ppp, const PppNegotiation& link) {
  auto packet = BuildPppPacket(ToUnderlying(TerminateRequest), PPP_Next_Identifier(), {});
  packet.resize(std::max(packet.size(), link.Request.size()));
  ppp.Send(link.Rules->Protocol, packet);
}

void LCP_Send_Terminate_Ack(const Input& in) { Answer(in, TerminateAck, in.Packet.Data); }
void LCP_Send_Code_Reject(const Input& in) { Answer(in, CodeReject, in.Packet.Whole); }

void LCP_Send_Echo_Reply(const Input& in) {
  ByteReader request(in.Packet.Data);
  request.Skip(sizeof(in.Ppp.Lcp.MagicNumber));
  if (!request.Ok()) return;
  Answer(in, EchoReply, ByteWriter().Le32(in.Ppp.Lcp.MagicNumber).Bytes(request.Rest()).Span());
}

// Steps that several states take.

// True when it was acknowledged.
bool AnswerRequest(const Input& in) {
  const OptionReply reply = in.Link.Rules->CheckRequest(in.Ppp, *ParsePppOptions(in.Packet.Data));
  if (reply.NakBuffer.Size() != 0) {
    Answer(in, ConfigureNak, reply.NakBuffer.Span());
  } else if (reply.RejectBuffer.Size() != 0) {
    Answer(in, ConfigureReject, reply.RejectBuffer.Span());
  } else {
    Answer(in, ConfigureAck, in.Packet.Data);
    return true;
  }
  return false;
}

void ReviseRequest(const Input& in) {
  const PppOptions options = *ParsePppOptions(in.Packet.Data);
  if (in.Code() == ConfigureNak) {
    in.Link.Rules->CheckNak(in.Ppp, options);
  } else if (!in.Link.Rules->CheckReject(in.Ppp, options)) {
    in.Link.State = Stopped;
    return;
  }
  StartNegotiation(in.Ppp, in.Link);
}

void Renegotiate(const Input& in) {
  in.Link.State = ReqSent;
  StartNegotiation(in.Ppp, in.Link);
}

void BeginStopping(PppNegotiation& link) {
  link.State = Stopping;
  link.Timer.StartOnce();
}

// Whether the peer has rejected a code that the protocol cannot do without.
bool LCP_Code_Reject_Check(const Input& in) {
  const auto rejected = LcpCode{ByteReader(in.Packet.Data).U8()};
  return rejected >= ConfigureRequest && rejected <= DiscardRequest;
}

void HandleWhileNegotiating(const Input& in) {
  switch (in.Code()) {
    case ConfigureNak:
    case ConfigureReject: return ReviseRequest(in);
    case TerminateRequest:
      LCP_Send_Terminate_Ack(in);
      in.Link.State = ReqSent;
      return;
    case CodeReject:
      if (LCP_Code_Reject_Check(in)) in.Link.State = Stopped;
      return;
    case EchoRequest: return LCP_Send_Echo_Reply(in);
    case TerminateAck:
    case DiscardRequest: return;
    default: return LCP_Send_Code_Reject(in);
  }
}

void HandleWhileEnding(const Input& in, PppState afterRequest, PppState end) {
  switch (in.Code()) {
    case TerminateRequest:
      LCP_Send_Terminate_Ack(in);
      in.Link.State = afterRequest;
      return;
    case TerminateAck: in.Link.State = end; return;
    case CodeReject:
      if (LCP_Code_Reject_Check(in)) in.Link.State = end;
      return;
    case ProtocolReject:
    case EchoReply: return LCP_Send_Code_Reject(in);
    default: return;
  }
}

// The states. In AckRcvd and Opened no request of ours is waiting, so no reply gets that far.

void LCP_Closing_State(const Input& in) { HandleWhileEnding(in, Closing, Closed); }
void LCP_Stopping_State(const Input& in) { HandleWhileEnding(in, Starting, Stopped); }

void LCP_Req_Sent_State(const Input& in) {
  switch (in.Code()) {
    case ConfigureRequest: in.Link.State = AnswerRequest(in) ? AckSent : ReqSent; return;
    case ConfigureAck: in.Link.State = AckRcvd; return in.Link.Timer.Start();
    default: return HandleWhileNegotiating(in);
  }
}

void LCP_Ack_Rcvd_State(const Input& in) {
  switch (in.Code()) {
    case ConfigureRequest: in.Link.State = AnswerRequest(in) ? Opened : AckRcvd; return;
    case TerminateAck: in.Link.State = ReqSent; return;
    default: return HandleWhileNegotiating(in);
  }
}

void LCP_Ack_Sent_State(const Input& in) {
  if (in.Code() != ConfigureAck) return LCP_Req_Sent_State(in);
  in.Link.State = Opened;
}

void LCP_Opened_State(const Input& in) {
  switch (in.Code()) {
    case ConfigureRequest: Renegotiate(in); return LCP_Req_Sent_State(in);
    case TerminateRequest: BeginStopping(in.Link); return LCP_Send_Terminate_Ack(in);
    case TerminateAck: return Renegotiate(in);
    case CodeReject:
      if (!LCP_Code_Reject_Check(in)) return;
      BeginStopping(in.Link);
      return LCP_Send_Terminate_Req(in.Ppp, in.Link);
    case EchoRequest: return LCP_Send_Echo_Reply(in);
    case EchoReply:
    case DiscardRequest: return;
    default: return LCP_Send_Code_Reject(in);
  }
}

struct StateHandler {
  PppState State;
  void (*Handle)(const Input& in);
};

// In the other states packets are ignored.
constexpr StateHandler LcpStateTable[] = {
    {Closing, LCP_Closing_State},  {Stopping, LCP_Stopping_State}, {ReqSent, LCP_Req_Sent_State},
    {AckRcvd, LCP_Ack_Rcvd_State}, {AckSent, LCP_Ack_Sent_State},  {Opened, LCP_Opened_State},
};

// Sorts out malformed options, and replies that are late, repeated or altered.
bool Admit(const Input& in) {
  if (in.Code() < ConfigureRequest || in.Code() > ConfigureReject) return true;
  if (!ParsePppOptions(in.Packet.Data)) return false;
  if (in.Code() == ConfigureRequest) return true;

  if (in.Link.RequestAnswered) return false;
  const PppPacket request = *ParsePppPacket(in.Link.Request);
  in.Link.RequestAnswered = in.Packet.Identifier == request.Identifier &&
                            (in.Code() != ConfigureAck || SameBytes(in.Packet.Data, request.Data));
  return in.Link.RequestAnswered;
}

}  // namespace

RestartTimer::Outcome RestartTimer::Tick() {
  if (ticksLeft_ == 0) return Outcome::Wait;
  --ticksLeft_;
  if (ticksLeft_ > 0) return Outcome::Wait;
  if (resendsLeft_ == 0) return Outcome::GiveUp;
  *this = RestartTimer(resendsLeft_ - 1);
  return Outcome::Resend;
}

void StartNegotiation(PppControl& ppp, PppNegotiation& negotiation) {
  negotiation.Timer.Start();
  LCP_Send_Config_Req(ppp, negotiation);
}

void InterpretNegotiation(PppControl& ppp, PppNegotiation& negotiation, const PppPacket& packet) {
  const Input in{ppp, negotiation, packet};
  const auto* row = std::ranges::find(LcpStateTable, negotiation.State, &StateHandler::State);
  if (row == std::end(LcpStateTable) || !Admit(in)) return;
  if (packet.Code == 0 || in.Code() > negotiation.Rules->LastCode) return LCP_Send_Code_Reject(in);
  row->Handle(in);
}

void TickNegotiation(PppControl& ppp, PppNegotiation& negotiation) {
  if (negotiation.IsOpen() || negotiation.HasEnded()) return;
  switch (negotiation.Timer.Tick()) {
    case RestartTimer::Outcome::Wait: return;
    case RestartTimer::Outcome::GiveUp: negotiation.State = Stopped; return;
    case RestartTimer::Outcome::Resend:
      if (negotiation.State == AckRcvd) negotiation.State = ReqSent;
      return LCP_Send_Config_Req(ppp, negotiation);
  }
}

}  // namespace qorv
