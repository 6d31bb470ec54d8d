/*
 * Plays the server's side of a PPPoE login in memory: Receive takes a client's frame and answers
 * through Send, which must be set by then. Discovery opens the session, after which LCP, the login
 * and IPCP follow in this order. The flags inSession_ and loggedIn_ and the two agreements record
 * how far the client has come. Whenever a stage completes, Retransmit reads that state and sends
 * the next request, so it drives the login forward as well as repeating packets.
 */
#include "tests/support/concentrator.h"

#include "update/net/md5.h"

namespace qorv::test {
namespace {

// LCP, IPCP and PAP share these codes. CHAP sends its challenge as kRequest but has results of its
// own: 3 is a success there and a Nak elsewhere.
constexpr uint8_t kRequest = 1;
constexpr uint8_t kAck = 2;
constexpr uint8_t kNak = 3;
constexpr uint8_t kChapSuccess = 3;
constexpr uint8_t kChapFailure = 4;
// The text never changes. A new challenge differs by its identifier alone, which is enough for
// another digest because the identifier is hashed too.
constexpr std::string_view kChallenge = "twenty-four random bytes";

// The count is one byte, so `bytes` may hold at most 255. Empty input gives a single zero byte,
// which serves as the empty message of a PAP answer.
Bytes Counted(ByteSpan bytes) {
  return ByteWriter().U8(static_cast<uint8_t>(bytes.size())).Bytes(bytes).Take();
}

// Each option is a type, a length of 6 that includes these two bytes, and a four-byte address: 18
// bytes in all. Negotiate compares them as a whole, so the order of the options counts.
Bytes Assignment() {
  ByteWriter options;
  options.Bytes(FromHex("03 06")).Write(Concentrator::kAssignedAddress);
  options.Bytes(FromHex("81 06")).Write(Concentrator::kDnsServer);
  return options.Bytes(FromHex("83 06 C0000237")).Take();
}

}  // namespace

Bytes Concentrator::DiscoveryFrame(PppoeCode code, uint16_t session, ByteSpan tags) {
  return BuildPppoeFrame(
      {NetworkPort::kAddress, kAddress, EtherType::PppoeDiscovery, code, session}, tags);
}

Bytes Concentrator::SessionFrame(ByteSpan payload) {
  return BuildPppoeFrame(
      {NetworkPort::kAddress, kAddress, EtherType::PppoeSession, PppoeCode::Session, kSessionId},
      payload);
}

void Concentrator::Receive(ByteSpan bytes) {
  const auto frame = ParsePppoeFrame(bytes);
  if (!frame) return;
  if (frame->Header.Type == EtherType::PppoeDiscovery) return ReceiveDiscovery(*frame);
  ByteReader in(frame->Payload);
  // Reading the protocol moves the reader on, so it has to come before Rest.
  const PppProtocol protocol = ReadPppProtocol(in);
  const auto packet = ParsePppPacket(in.Rest());
  if (!packet || !inSession_) return;
  if (protocol == PppProtocol::Lcp) Negotiate(protocol, lcp_, *packet);
  // An IPCP request that comes before the login gets no answer at all, and the client has to
  // repeat it.
  if (protocol == PppProtocol::Ipcp && loggedIn_) Negotiate(protocol, ipcp_, *packet);
  if (protocol == PppProtocol::Pap || protocol == PppProtocol::Chap) CheckLogin(protocol, *packet);
}

// Sends one packet at most, for the earliest stage still open. With PAP nothing goes out between
// LCP and the login, because there the client speaks first.
void Concentrator::Retransmit() {
  if (!inSession_) return;
  if (!lcp_.Ours) {
    // Indexed by the value of Authentication, so the order must follow that enum.
    const char* options[] = {"", "03 05 C223 05", "03 04 C023"};
    SendPacket(PppProtocol::Lcp, kRequest, kIdentifier,
               FromHex(options[ToUnderlying(Authentication)]));
  } else if (lcp_.Theirs && !loggedIn_ && Authentication == PppAuthType::Chap) {
    SendPacket(PppProtocol::Chap, kRequest, challengeId_, Counted(BytesOfRange(kChallenge)));
  } else if (lcp_.Theirs && loggedIn_ && !ipcp_.Ours) {
    SendPacket(PppProtocol::Ipcp, kRequest, kIdentifier, FromHex("03 06 0A000001"));
  }
}

void Concentrator::Rechallenge() {
  // With the new identifier, 0x41 after the first 0x40, a late answer to the old challenge is
  // ignored. The login flag must fall before Retransmit, which sends no challenge to a client that
  // is logged in.
  ++challengeId_;
  loggedIn_ = false;
  Retransmit();
}

void Concentrator::Renegotiate() {
  lcp_ = ipcp_ = {};
  loggedIn_ = Authentication == PppAuthType::None;
  Retransmit();
}

void Concentrator::SendPacket(PppProtocol protocol, uint8_t code, uint8_t identifier,
                              ByteSpan data) const {
  ByteWriter payload;
  payload.Be16(ToUnderlying(protocol)).Bytes(BuildPppPacket(code, identifier, data));
  Send(SessionFrame(payload.Span()));
}

// The client's own tags make a good answer.
void Concentrator::ReceiveDiscovery(const PppoeFrame& frame) {
  // Only a PADR opens the session. Any other discovery frame, a new PADI included, closes it, and
  // each one discards the agreements.
  inSession_ = frame.Header.Code == PppoeCode::Padr;
  loggedIn_ = Authentication == PppAuthType::None;
  lcp_ = ipcp_ = {};
  if (frame.Header.Code == PppoeCode::Padi) {
    ByteWriter tags;
    tags.Bytes(frame.Payload).Bytes(FromHex("0102 0002 4143"));
    Send(DiscoveryFrame(PppoeCode::Pado, 0, tags.Span()));
  } else if (inSession_) {
    Send(DiscoveryFrame(PppoeCode::Pads, kSessionId, frame.Payload));
  }
}

void Concentrator::Negotiate(PppProtocol protocol, Agreement& agreement, const PppPacket& packet) {
  if (packet.Code == kAck) {
    // The identifier is not compared: these requests all carry kIdentifier, so an Ack to an
    // earlier copy is as good.
    agreement.Ours = true;
  } else if (packet.Code != kRequest) {
    return;
  } else if (protocol == PppProtocol::Ipcp && !SameBytes(packet.Data, Assignment())) {
    // The Nak carries the values to ask for. A client that asks for other addresses gets it,
    // repeats the request with these bytes and then gets the Ack.
    return SendPacket(protocol, kNak, packet.Identifier, Assignment());
  } else {
    // On the first request Theirs is still false and Ours keeps its value. On a repeated one Ours
    // becomes false, and our own request goes out again.
    agreement.Ours &= !agreement.Theirs;  // A further request opens the negotiation again.
    agreement.Theirs = true;
    if (!agreement.Ours) Retransmit();
    SendPacket(protocol, kAck, packet.Identifier, packet.Data);
  }
  // With both directions agreed, Retransmit finds the next stage: after LCP the challenge or the
  // IPCP request, after IPCP nothing.
  if (agreement.Ours && agreement.Theirs) Retransmit();
}

void Concentrator::CheckLogin(PppProtocol protocol, const PppPacket& packet) {
  const ByteSpan account = BytesOfRange(Account);
  const ByteSpan password = BytesOfRange(Password);
  ByteWriter expected;
  if (protocol == PppProtocol::Pap) {
    // For "alice" and "secret" the client must send 05, the name, 06 and the password, 13 bytes in
    // all.
    loggedIn_ =
        SameBytes(packet.Data, expected.Bytes(Counted(account)).Bytes(Counted(password)).Span());
    SendPacket(protocol, loggedIn_ ? kAck : kNak, packet.Identifier, Counted({}));
  } else {
    // An answer to an older challenge changes nothing and gets no reply.
    if (packet.Identifier != challengeId_) return;
    // The digest covers identifier, password and challenge in this order. The name follows it
    // without a count, so the answer for "alice" has 1 + 16 + 5 = 22 bytes.
    const Md5Digest digest = CHAP_MD5({BytesOf(challengeId_), password, BytesOfRange(kChallenge)});
    loggedIn_ = SameBytes(packet.Data, expected.Bytes(Counted(digest)).Bytes(account).Span());
    SendPacket(protocol, loggedIn_ ? kChapSuccess : kChapFailure, packet.Identifier, {});
  }
  if (loggedIn_) Retransmit();
}

}  // namespace qorv::test
