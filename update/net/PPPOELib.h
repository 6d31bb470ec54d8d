// A PPPoE connection (RFC 2516): discovery, and the session that carries PPP. Frames and ticks go
// in and frames come out; it knows no network driver and no clock.
#pragma once

#include <chrono>
#include <functional>

#include "update/net/ppp.h"

namespace qorv {

inline constexpr std::chrono::milliseconds kPppoeTick{500};

enum class PPPOEState : uint16_t { Idle, PadiSent, PadrSent, Session, EndedByPeer };
enum class PppoeError : uint16_t { None, Discovery, Lcp, Pap, Chap, Ipcp };

struct PppoeAddress {
  EthernetAddress Peer;
  EthernetAddress Own;
  uint16_t SessionId;
};

class PppoeLink {
 public:
  // It takes the frame over, and wipes it when it is done: PAP sends the password in the clear.
  using SendFrame = std::function<void(std::vector<uint8_t> frame)>;

  PppoeLink(const EthernetAddress& own, const PppoeConfigData& config, SendFrame send);
  PppoeLink(const PppoeLink&) = delete;

  // Leads to the state Session, or to an error.
  void StartDiscovery();
  // In the state Session. Leads to IsUp, or to an error, unless the peer argues for ever.
  void StartPpp();
  // Tells the peer, if there is a session.
  void PPPOETerminate();
  // Wipes the password, which the peer may ask for at any time until then.
  void ForgetAccount() { ppp_.Login.Account.reset(); }

  // Any Ethernet frame, with its header.
  void Receive_PPPOE_Frame(ByteSpan bytes);
  // Every kPppoeTick.
  void Tick();

  PPPOEState State() const { return state_; }
  PppoeError Error() const;
  bool IsUp() const { return Error() == PppoeError::None && ppp_.Ipcp.IsOpen(); }
  const PppoeAddress& Address() const { return address_; }
  const PppControl& Ppp() const { return ppp_; }

 private:
  PppoeHeader HeaderFor(PppoeCode code) const;
  void SendDiscoveryRequest();
  void PPPOE_Send_PADT();
  void RetryDiscovery();
  void FailDiscovery();

  void Receive_Discovery_Session(const PppoeFrame& frame);
  void Receive_Session_Phase(const PppoeFrame& frame);
  void PPPOEReceivePADO(const PppoeFrame& frame);
  void PPPOEReceivePADS(const PppoeFrame& frame);
  void PPPOEReceivePADT(const PppoeFrame& frame);

  SendFrame send_;
  PppoeAddress address_;
  PPPOEState state_ = PPPOEState::Idle;
  bool discoveryFailed_ = false;
  uint32_t hostUniq_ = 0;
  uint32_t retryCount_ = 0;
  std::vector<uint8_t> acCookie_;
  PppControl ppp_;
};

}  // namespace qorv
