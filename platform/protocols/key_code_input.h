#pragma once

#include <cstddef>

#include "platform/efi/text_input.h"

namespace qorv {

// In ToggleState: changes of the shift and toggle keys alone are reported too.
inline constexpr uint8_t kKeyStateExposed = 0x40;

// A key as every key reader of the program sees it. It begins like efi::KeyData.
struct SetupKeyRecord {
  // Positions on the keyboard, numbered as in UEFI keyboard layouts.
  static constexpr uint32_t kCapsLockCode = 31;
  static constexpr uint32_t kNumLockCode = 85;
  static constexpr uint32_t kScrollLockCode = 103;

  efi::ScanCode ScanCode;
  char16_t UnicodeChar;
  uint32_t KeyShiftState;
  uint8_t KeyToggleState;
  uint32_t KeyCode;
  uint8_t KeyCodeIsValid;
  uint8_t Ps2ScanCode;
  uint8_t Ps2ScanCodeIsValid;

  bool IsEmpty() const { return ScanCode == efi::ScanCode::None && UnicodeChar == 0; }
  // A shift or toggle key changed, and nothing was typed.
  bool IsPartial() const { return (KeyToggleState & kKeyStateExposed) != 0 && IsEmpty(); }
  bool IsLockKey() const {
    return KeyCode == kCapsLockCode || KeyCode == kNumLockCode || KeyCode == kScrollLockCode;
  }
};
static_assert(sizeof(SetupKeyRecord) == 20 && offsetof(SetupKeyRecord, KeyCode) == 12);

// The board's keyboard, found on the system table's console-input handle.
struct KeyCodeInputProtocol {
  static constexpr Guid kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;
  using Self = KeyCodeInputProtocol;

  Status(EFIAPI* Reset)(Self* self, bool verify);
  // NotReady when no key is queued.
  Status(EFIAPI* ReadKey)(Self* self, SetupKeyRecord* key);
  efi::EventHandle WaitForKey;
};

}  // namespace qorv
