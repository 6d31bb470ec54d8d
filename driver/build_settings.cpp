#include "platform/build_settings.h"

#include "generated/update_key.h"
#include "update/flash_hand_over.h"

namespace qorv {
constinit const std::string_view BuildModelName = "K881LX-P";

// The reference board ships no certificates. These are the digests of the texts "Qorv test key 1"
// and "Qorv test key 2"; a board maker enters those of its own test keys.
const std::array<std::array<uint8_t, 32>, 2> kKnownCertificateDigests = {
    {{0xFE, 0xC4, 0xF3, 0x82, 0xA4, 0x72, 0x2A, 0x88, 0x4A, 0x58, 0x63,
      0xD1, 0xE2, 0x8A, 0x20, 0xCB, 0x6C, 0x93, 0x35, 0xDE, 0x0C, 0x27,
      0x9F, 0xB4, 0xCB, 0x5F, 0x24, 0xC7, 0x45, 0x3B, 0x48, 0x0A},
     {0x1B, 0x5F, 0x29, 0xD6, 0xA0, 0xA8, 0x0C, 0x55, 0x19, 0x71, 0x42,
      0xDF, 0xD5, 0x92, 0x0E, 0x14, 0x47, 0x3A, 0x20, 0xC3, 0x89, 0x6B,
      0x7F, 0x69, 0x27, 0x8C, 0x50, 0x58, 0x13, 0x74, 0x3F, 0xFE}}};

// Both are reserved for examples, and lead nowhere on the internet.
const char* const UpdateServerName = "update.example.com";
const std::array<uint8_t, 4> kDefaultDnsServer = {192, 0, 2, 53};

// CMake's QORV_UPDATE_KEY names the key's file.
const UpdatePublicKey kUpdatePublicKey = {kUpdateKeyModulus, kUpdateKeyExponent};

const std::string_view BiosBuildVersion1 = "10";
const std::string_view BiosBuildVersion2 = "03";
const std::string_view BiosBuildDate = "03/09/2018";

const size_t kFlashSize = 4 << 20;

const std::string_view kSecureErasePassword = "QorvSSD";
const char16_t* const kConsoleLockPassword = u"QorvFlashUp";

const uint64_t kEpMaskA = 0x6D3F'A1C8'52E9'07B4;
const uint64_t kEpMaskB = 0xB817'4C6E'F093'2AD5;

const uint16_t kPasswordMultiplier = 0xA6C7;

}  // namespace qorv
