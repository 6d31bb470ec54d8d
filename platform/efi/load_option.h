// Boot####, Driver#### and Key#### variables.
#pragma once

#include <cstdint>

namespace qorv::efi {

inline constexpr uint32_t kLoadOptionActive = 0x01;
inline constexpr uint32_t kLoadOptionHidden = 0x08;

inline constexpr uint32_t kBootOptionSupportKey = 0x01;

// What is booted from a medium when no file is named.
inline constexpr const char16_t* kRemovableMediaFile = u"\\EFI\\BOOT\\BOOTX64.EFI";

// The keys follow, as InputKey records.
struct [[gnu::packed]] KeyOption {
  static constexpr uint32_t kShift = 1 << 8;
  static constexpr uint32_t kControl = 1 << 9;
  static constexpr uint32_t kAlt = 1 << 10;
  static constexpr uint32_t kLogo = 1 << 11;
  static constexpr uint32_t kMenu = 1 << 12;
  static constexpr uint32_t kSysReq = 1 << 13;
  static constexpr int kKeyCountShift = 30;

  uint32_t KeyData;
  uint32_t BootOptionCrc;
  uint16_t BootOption;
};
static_assert(sizeof(KeyOption) == 10);

}  // namespace qorv::efi
