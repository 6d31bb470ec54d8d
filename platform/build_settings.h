#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// What a board maker chooses when building the driver. The values are in
// driver/build_settings.cpp.

namespace qorv {
// The board's model, in eight characters.
extern const std::string_view BuildModelName;

// SHA-256 digests of the secure-boot certificates that setup points out, such as test keys.
extern const std::array<std::array<uint8_t, 32>, 2> kKnownCertificateDigests;

// The internet update's web server, and the DNS server to ask when no other is known or answers.
extern const char* const UpdateServerName;
extern const std::array<uint8_t, 4> kDefaultDnsServer;

// The RSA key, in big-endian numbers, that a downloaded image must be signed with.
struct UpdatePublicKey {
  std::array<uint8_t, 384> Modulus;
  std::array<uint8_t, 4> Exponent;
};
extern const UpdatePublicKey kUpdatePublicKey;

// This firmware's version, in two parts of two digits, and its date.
extern const std::string_view BiosBuildVersion1;
extern const std::string_view BiosBuildVersion2;
extern const std::string_view BiosBuildDate;

// Secure erase sets this on a drive for the length of the erase. A failed erase can leave the drive
// locked with it, so publish it and never change it: later builds must be able to finish the job.
extern const std::string_view kSecureErasePassword;

// Locks the keyboard while the flash is written, and unlocks it again. Eleven characters.
extern const char16_t* const kConsoleLockPassword;

// The two keys in the "Ep" variable are stored XOR these; its other reader must use the same.
extern const uint64_t kEpMaskA;
extern const uint64_t kEpMaskB;

// Encodes stored passwords; with another value, those already stored no longer match. It must not
// be the code of a printable character.
extern const uint16_t kPasswordMultiplier;

}  // namespace qorv
