// Logging in to the peer, by PAP (RFC 1334) or by CHAP with MD5 (RFC 1994).
#pragma once

#include <array>
#include <string_view>

#include "update/net/ppp_negotiation.h"

namespace qorv {

inline constexpr size_t kLongestLogin = 40;

// The account, as terminated ASCII. Every copy wipes its password when it goes.
struct PppoeConfigData {
  PppoeConfigData() = default;
  // Takes the low byte of each character, as far as there is room.
  PppoeConfigData(std::u16string_view name, std::u16string_view password);
  PppoeConfigData(const PppoeConfigData&) = default;
  PppoeConfigData& operator=(const PppoeConfigData&) = default;
  ~PppoeConfigData() { Wipe(Login_Password.data(), Login_Password.size()); }

  std::array<uint8_t, kLongestLogin + 1> Login_Name{};
  std::array<uint8_t, kLongestLogin + 1> Login_Password{};
};

enum class LoginState : uint8_t { Idle, Waiting, Accepted, Refused, Unanswered };

struct PppLogin {
  std::optional<PppoeConfigData> Account;  // for the whole session; nothing once it has ended
  LoginState State = LoginState::Idle;
  RestartTimer Timer;
  std::vector<uint8_t> ChapResponse;  // the last one, for repeating it
};

// Begins as the peer asked for during LCP. Without such a wish the login counts as accepted.
void StartLogin(PppControl& ppp);
void TickLogin(PppControl& ppp);
void PPP_PAP_Interpret(PppControl& ppp, const PppPacket& packet);
void PPP_CHAP_Interpret(PppControl& ppp, const PppPacket& packet);

}  // namespace qorv
