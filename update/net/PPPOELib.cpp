#include "update/net/PPPOELib.h"

#include <string_view>

namespace qorv {
namespace {

constexpr std::string_view kServiceName = "BIOS";
constexpr uint32_t kDiscoveryRetries = 5;
constexpr size_t kLongestTagList = 1480;
constexpr uint16_t kReservedSessionId = 0xFFFF;

enum class Tag : uint16_t {
  EndOfList = 0x0000,
  ServiceName = 0x0101,
  AcName = 0x0102,
  HostUniq = 0x0103,
  AcCookie = 0x0104,
  ServiceNameError = 0x0201,
  AcSystemError = 0x0202,
  GenericError = 0x0203,
};

// What a discovery packet's tags say.
struct Tags {
  bool NamesAService = false;
  bool NamesOurService = false;
  bool HasAcName = false;
  bool HasError = false;
  std::optional<uint32_t> HostUniq;
  ByteSpan AcCookie;
};

// Nothing for a malformed list.
std::optional<Tags> PPPOE_Check_Tags(ByteSpan payload) {
  Tags tags;
  for (ByteReader in(payload); !in.AtEnd();) {
    const auto type = Tag{in.Be16()};
    const ByteSpan value = in.Bytes(in.Be16());
    if (!in.Ok()) return std::nullopt;
    switch (type) {
      case Tag::EndOfList: return value.empty() ? std::optional(tags) : std::nullopt;
      case Tag::ServiceName:
        tags.NamesAService = true;
        tags.NamesOurService |= SameBytes(value, BytesOfRange(kServiceName));
        break;
      case Tag::AcName: tags.HasAcName = true; break;
      case Tag::HostUniq:
        if (value.size() != sizeof(uint32_t)) return std::nullopt;
        tags.HostUniq = ByteReader(value).Le32();
        break;
      case Tag::AcCookie: tags.AcCookie = value; break;
      case Tag::ServiceNameError:
      case Tag::AcSystemError:
      case Tag::GenericError: tags.HasError = true; break;
    }
  }
  return tags;
}

// The tags of a packet that grants the request with this Host-Uniq.
std::optional<Tags> TagsOfGrant(const PppoeFrame& frame, uint32_t hostUniq) {
  const auto tags = PPPOE_Check_Tags(frame.Payload);
  return tags && !tags->HasError && tags->HostUniq == hostUniq ? tags : std::nullopt;
}

// Leaves out a tag that the frame has no room for.
void PPPOE_Add_Tag(ByteWriter& tags, Tag type, ByteSpan value) {
  if (tags.Size() + value.size() > kLongestTagList) return;
  tags.Be16(ToUnderlying(type)).Be16(static_cast<uint16_t>(value.size())).Bytes(value);
}

bool IsGroupAddress(const EthernetAddress& address) { return (address[0] & 1) != 0; }

}  // namespace

PppoeLink::PppoeLink(const EthernetAddress& own, const PppoeConfigData& config, SendFrame send)
    : send_(std::move(send)), address_{.Own = own} {
  ppp_.Login.Account = config;
  ppp_.Send = [this](PppProtocol protocol, ByteSpan packet) {
    send_(PPP_Build_Session_Frame(HeaderFor(PppoeCode::Session), protocol, packet));
  };
}

void PppoeLink::StartDiscovery() {
  address_ = {.Peer = kBroadcastAddress, .Own = address_.Own};
  state_ = PPPOEState::PadiSent;
  discoveryFailed_ = false;
  retryCount_ = 0;
  SendDiscoveryRequest();
}

void PppoeLink::StartPpp() {
  if (state_ == PPPOEState::Session) StartNegotiation(ppp_, ppp_.Lcp);
}

void PppoeLink::PPPOETerminate() {
  if (state_ == PPPOEState::Session) PPPOE_Send_PADT();
  state_ = PPPOEState::Idle;
  acCookie_.clear();
}

void PppoeLink::Tick() {
  if (state_ == PPPOEState::PadiSent || state_ == PPPOEState::PadrSent) RetryDiscovery();
  if (state_ == PPPOEState::Session) TickPpp(ppp_);
}

// A peer that refuses the login also hangs up, so the refusal is looked at first.
PppoeError PppoeLink::Error() const {
  if (ppp_.Login.State == LoginState::Refused || ppp_.Login.State == LoginState::Unanswered) {
    return ppp_.Lcp.PPPAuthType == PppAuthType::Pap ? PppoeError::Pap : PppoeError::Chap;
  }
  if (discoveryFailed_ || state_ == PPPOEState::EndedByPeer) return PppoeError::Discovery;
  if (ppp_.Lcp.HasEnded()) return PppoeError::Lcp;
  const bool gotNoAddress = ppp_.Ipcp.IsOpen() && ppp_.Ipcp.Own.Value == efi::Ipv4Address{};
  return ppp_.Ipcp.HasEnded() || gotNoAddress ? PppoeError::Ipcp : PppoeError::None;
}

// Sending.

PppoeHeader PppoeLink::HeaderFor(PppoeCode code) const {
  const auto type =
      code == PppoeCode::Session ? EtherType::PppoeSession : EtherType::PppoeDiscovery;
  return {address_.Peer, address_.Own, type, code, address_.SessionId};
}

// A PADI to everybody, or a PADR to the concentrator whose offer was accepted.
void PppoeLink::SendDiscoveryRequest() {
  ByteWriter tags;
  PPPOE_Add_Tag(tags, Tag::ServiceName, BytesOfRange(kServiceName));
  PPPOE_Add_Tag(tags, Tag::HostUniq, BytesOf(++hostUniq_));
  if (!acCookie_.empty()) PPPOE_Add_Tag(tags, Tag::AcCookie, acCookie_);
  const PppoeCode code = state_ == PPPOEState::PadiSent ? PppoeCode::Padi : PppoeCode::Padr;
  send_(BuildPppoeFrame(HeaderFor(code), tags.Span()));
}

void PppoeLink::PPPOE_Send_PADT() { send_(BuildPppoeFrame(HeaderFor(PppoeCode::Padt), {})); }

void PppoeLink::RetryDiscovery() {
  if (retryCount_ == kDiscoveryRetries) return FailDiscovery();
  ++retryCount_;
  SendDiscoveryRequest();
}

void PppoeLink::FailDiscovery() {
  discoveryFailed_ = true;
  PPPOETerminate();
}

// Receiving.

void PppoeLink::Receive_PPPOE_Frame(ByteSpan bytes) {
  const auto frame = ParsePppoeFrame(bytes);
  if (!frame || frame->Header.Destination != address_.Own) return;
  if (state_ != PPPOEState::PadiSent && frame->Header.Source != address_.Peer) return;
  if (frame->Header.Type == EtherType::PppoeDiscovery) {
    Receive_Discovery_Session(*frame);
  } else {
    Receive_Session_Phase(*frame);
  }
}

void PppoeLink::Receive_Discovery_Session(const PppoeFrame& frame) {
  const PppoeCode code = frame.Header.Code;
  if (code == PppoeCode::Pado && state_ == PPPOEState::PadiSent) PPPOEReceivePADO(frame);
  if (code == PppoeCode::Pads && state_ == PPPOEState::PadrSent) PPPOEReceivePADS(frame);
  if (code == PppoeCode::Padt && state_ == PPPOEState::Session) PPPOEReceivePADT(frame);
}

void PppoeLink::Receive_Session_Phase(const PppoeFrame& frame) {
  if (state_ == PPPOEState::Session && frame.Header.Code == PppoeCode::Session &&
      frame.Header.SessionId == address_.SessionId) {
    PPP_Dispatch(ppp_, frame.Payload);
  }
}

void PppoeLink::PPPOEReceivePADO(const PppoeFrame& frame) {
  if (frame.Header.SessionId != 0 || IsGroupAddress(frame.Header.Source)) return;
  const auto tags = TagsOfGrant(frame, hostUniq_);
  if (!tags || !tags->HasAcName || !tags->NamesOurService) return;
  acCookie_.assign(tags->AcCookie.begin(), tags->AcCookie.end());
  address_.Peer = frame.Header.Source;
  state_ = PPPOEState::PadrSent;
  retryCount_ = 0;
  SendDiscoveryRequest();
}

void PppoeLink::PPPOEReceivePADS(const PppoeFrame& frame) {
  if (frame.Header.SessionId == 0 || frame.Header.SessionId == kReservedSessionId) return;
  const auto tags = TagsOfGrant(frame, hostUniq_);
  if (!tags || !tags->NamesAService) return;
  address_.SessionId = frame.Header.SessionId;
  state_ = PPPOEState::Session;
  if (!tags->NamesOurService) return FailDiscovery();
  ppp_.Lcp.State = PppState::ReqSent;
}

void PppoeLink::PPPOEReceivePADT(const PppoeFrame& frame) {
  if (frame.Header.SessionId == address_.SessionId) state_ = PPPOEState::EndedByPeer;
}

}  // namespace qorv
