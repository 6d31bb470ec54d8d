// The little of the ATA command set that the setup uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qorv::ata {

inline constexpr uint8_t kIdentifyDevice = 0xEC;
inline constexpr uint8_t kSetFeatures = 0xEF;
inline constexpr uint8_t kSecuritySetPassword = 0xF1;
inline constexpr uint8_t kSecurityErasePrepare = 0xF3;
inline constexpr uint8_t kSecurityEraseUnit = 0xF4;

using IdentifyData = std::array<uint16_t, 256>;

// Its bits are those that HddSecurityProtocol names.
inline constexpr size_t kSecurityStatusWord = 128;

// Padded with blanks.
constexpr std::array<char, 40> ModelOf(const IdentifyData& identify) {
  constexpr size_t kModelWord = 27;
  std::array<char, 40> model{};
  // Each word holds two characters, the first in its high byte.
  for (size_t i = 0; i < model.size(); ++i)
    model[i] = static_cast<char>(identify[kModelWord + i / 2] >> (i % 2 == 0 ? 8 : 0));
  return model;
}

// The data of the security commands that take a password.
struct PasswordBlock {
  static constexpr uint16_t kMasterPassword = 1;

  uint16_t Control;  // 0: the user password, high security level, normal erase
  std::array<uint8_t, 32> Password;
  uint8_t Reserved[478];
};
static_assert(sizeof(PasswordBlock) == 512);

}  // namespace qorv::ata
