// The option negotiation automaton of RFC 1661. LCP and IPCP each run one, and differ only in their
// options.
#pragma once

#include "platform/status.h"
#include "update/net/ppp_packet.h"

namespace qorv {

struct PppControl;

enum class PppState : uint8_t {
  Initial,
  Starting,
  Closed,
  Stopped,
  Closing,
  Stopping,
  ReqSent,
  AckRcvd,
  AckSent,
  Opened,
};

enum class LcpCode : uint8_t {
  ConfigureRequest = 1,
  ConfigureAck,
  ConfigureNak,
  ConfigureReject,
  TerminateRequest,
  TerminateAck,
  CodeReject,
  ProtocolReject,
  EchoRequest,
  EchoReply,
  DiscardRequest,
};

// Repeats a request that stays unanswered, every 3 s and 10 times in all.
class RestartTimer {
 public:
  enum class Outcome { Wait, Resend, GiveUp };

  // For a new request.
  void Start() { *this = RestartTimer(kMaxConfigure - 1); }
  // For a last wait.
  void StartOnce() { *this = RestartTimer(0); }
  void Stop() { ticksLeft_ = 0; }
  // Every half second.
  Outcome Tick();

  RestartTimer() = default;

 private:
  static constexpr int kTicks = 6;
  static constexpr int kMaxConfigure = 10;

  explicit RestartTimer(int resends) : ticksLeft_(kTicks), resendsLeft_(resends) {}

  int ticksLeft_ = 0;
  int resendsLeft_ = 0;
};

// Our objections to the options of the peer's request.
struct OptionReply {
  ByteWriter NakBuffer;
  ByteWriter RejectBuffer;

  void Reject(const PppOption& option) { AddPppOption(RejectBuffer, option.Type, option.Value); }
};

struct PppOptionRules {
  PppProtocol Protocol;
  LcpCode LastCode;  // Those beyond it are rejected.
  ByteWriter (*RequestOptions)(const PppControl& ppp);
  OptionReply (*CheckRequest)(PppControl& ppp, const PppOptions& options);
  // These two change what RequestOptions gives. False: the link is of no use without the option.
  void (*CheckNak)(PppControl& ppp, const PppOptions& options);
  bool (*CheckReject)(PppControl& ppp, const PppOptions& options);
};

struct PppNegotiation {
  const PppOptionRules* Rules;
  PppState State = PppState::Initial;
  RestartTimer Timer;
  std::vector<uint8_t> Request;  // our last Configure-Request
  bool RequestAnswered = true;

  bool IsOpen() const { return State == PppState::Opened; }
  bool HasEnded() const { return State >= PppState::Starting && State <= PppState::Stopped; }
};

// Sends the first Configure-Request. The state may have left ReqSent already, on the peer's.
void StartNegotiation(PppControl& ppp, PppNegotiation& negotiation);
void InterpretNegotiation(PppControl& ppp, PppNegotiation& negotiation, const PppPacket& packet);
void TickNegotiation(PppControl& ppp, PppNegotiation& negotiation);

}  // namespace qorv
