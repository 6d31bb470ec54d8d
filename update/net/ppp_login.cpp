#include "update/net/ppp_login.h"

#include <algorithm>

#include "platform/text.h"
#include "update/net/md5.h"
#include "update/net/ppp.h"

namespace qorv {
namespace {

enum PapCode : uint8_t { kAuthenticateRequest = 1, kAuthenticateAck, kAuthenticateNak };
enum ChapCode : uint8_t { kChallenge = 1, kResponse, kSuccess, kFailure };

ByteSpan TextOf(ByteSpan field) { return BytesOfRange(AsciiFromBytes(field)); }

void PAP_Send_Authenticate_Req(PppControl& ppp) {
  if (!ppp.Login.Account) return;
  const ByteSpan name = TextOf(ppp.Login.Account->Login_Name);
  const ByteSpan password = TextOf(ppp.Login.Account->Login_Password);
  // The password comes last, so no copy of it is left behind when the writer grows.
  ByteWriter out;
  out.U8(kAuthenticateRequest).U8(PPP_Next_Identifier());
  out.Be16(static_cast<uint16_t>(kPppHeaderSize + 1 + name.size() + 1 + password.size()));
  out.U8(static_cast<uint8_t>(name.size())).Bytes(name);
  out.U8(static_cast<uint8_t>(password.size())).Bytes(password);
  std::vector<uint8_t> packet = out.Take();
  ppp.Send(PppProtocol::Pap, packet);
  Wipe(packet.data(), packet.size());
}

void CHAP_Send_Response(PppControl& ppp, const PppPacket& challenge) {
  ByteReader in(challenge.Data);
  const ByteSpan value = in.Bytes(in.U8());
  if (!in.Ok() || !ppp.Login.Account) return;
  const PppoeConfigData& account = *ppp.Login.Account;
  const Md5Digest digest =
      CHAP_MD5({BytesOf(challenge.Identifier), TextOf(account.Login_Password), value});
  ByteWriter data;
  data.U8(sizeof(digest)).Bytes(digest).Bytes(TextOf(account.Login_Name));
  ppp.Login.ChapResponse = BuildPppPacket(kResponse, challenge.Identifier, data.Span());
  ppp.Send(PppProtocol::Chap, ppp.Login.ChapResponse);
}

// With CHAP it is the peer that begins.
void SendLogin(PppControl& ppp) {
  if (ppp.Lcp.PPPAuthType == PppAuthType::Pap) {
    PAP_Send_Authenticate_Req(ppp);
  } else if (!ppp.Login.ChapResponse.empty()) {
    ppp.Send(PppProtocol::Chap, ppp.Login.ChapResponse);
  }
}

// A repeated acceptance changes nothing, and a refusal is final.
void TakeVerdict(PppControl& ppp, PppAuthType method, bool accepted) {
  if (ppp.Lcp.PPPAuthType != method || ppp.Login.State != LoginState::Waiting) return;
  ppp.Login.State = accepted ? LoginState::Accepted : LoginState::Refused;
}

}  // namespace

PppoeConfigData::PppoeConfigData(std::u16string_view name, std::u16string_view password) {
  const auto lowByte = [](char16_t character) { return static_cast<uint8_t>(character); };
  std::ranges::transform(name.substr(0, kLongestLogin), Login_Name.begin(), lowByte);
  std::ranges::transform(password.substr(0, kLongestLogin), Login_Password.begin(), lowByte);
}

void StartLogin(PppControl& ppp) {
  PppLogin& login = ppp.Login;
  login.ChapResponse.clear();
  if (ppp.Lcp.PPPAuthType == PppAuthType::None) {
    login.State = LoginState::Accepted;
    return;
  }
  login.State = LoginState::Waiting;
  login.Timer.Start();
  SendLogin(ppp);
}

void TickLogin(PppControl& ppp) {
  if (ppp.Login.State != LoginState::Waiting) return;
  switch (ppp.Login.Timer.Tick()) {
    case RestartTimer::Outcome::Wait: return;
    case RestartTimer::Outcome::Resend: return SendLogin(ppp);
    case RestartTimer::Outcome::GiveUp: ppp.Login.State = LoginState::Unanswered; return;
  }
}

void PPP_PAP_Interpret(PppControl& ppp, const PppPacket& packet) {
  if (packet.Code == kAuthenticateAck || packet.Code == kAuthenticateNak) {
    TakeVerdict(ppp, PppAuthType::Pap, packet.Code == kAuthenticateAck);
  }
}

void PPP_CHAP_Interpret(PppControl& ppp, const PppPacket& packet) {
  if (!ppp.Lcp.IsOpen()) return;
  if (packet.Code == kChallenge) CHAP_Send_Response(ppp, packet);
  if (packet.Code == kSuccess || packet.Code == kFailure) {
    TakeVerdict(ppp, PppAuthType::Chap, packet.Code == kSuccess);
  }
}

}  // namespace qorv
