// An access concentrator that knows just enough to let one client in.
#pragma once

#include <functional>
#include <string>

#include "tests/support/update_server.h"
#include "update/net/lcp.h"

namespace qorv::test {

class Concentrator {
 public:
  static constexpr EthernetAddress kAddress = {0x02, 0, 0, 0, 0, 0xAC};
  static constexpr uint16_t kSessionId = 0x1234;
  static constexpr efi::Ipv4Address kAssignedAddress = {100, 64, 1, 2};
  static constexpr efi::Ipv4Address kDnsServer = {192, 0, 2, 54};

  // Its frames go out through this.
  std::function<void(ByteSpan frame)> Send;
  PppAuthType Authentication = PppAuthType::Chap;
  std::string Account = "alice";
  std::string Password = "secret";

  void Receive(ByteSpan frame);
  // Sends again what the client has not answered.
  void Retransmit();
  // During the session, as a peer may at any time: a fresh CHAP challenge, or a new LCP
  // negotiation, after which the client must log in again.
  void Rechallenge();
  void Renegotiate();
  bool LoggedIn() const { return loggedIn_; }

  // Frames from this concentrator to a NetworkPort.
  static Bytes DiscoveryFrame(PppoeCode code, uint16_t session, ByteSpan tags);
  static Bytes SessionFrame(ByteSpan payload);

 private:
  static constexpr uint8_t kIdentifier = 0x40;

  // One direction each of LCP or IPCP.
  struct Agreement {
    bool Theirs = false;
    bool Ours = false;
  };

  void SendPacket(PppProtocol protocol, uint8_t code, uint8_t identifier, ByteSpan data) const;
  void ReceiveDiscovery(const PppoeFrame& frame);
  void Negotiate(PppProtocol protocol, Agreement& agreement, const PppPacket& packet);
  void CheckLogin(PppProtocol protocol, const PppPacket& packet);

  bool inSession_ = false;
  bool loggedIn_ = false;
  uint8_t challengeId_ = kIdentifier;
  Agreement lcp_;
  Agreement ipcp_;
};

}  // namespace qorv::test
