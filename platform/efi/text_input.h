#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

enum class ScanCode : uint16_t {
  None,
  Up,
  Down,
  Right,
  Left,
  Home,
  End,
  Insert,
  Delete,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Escape,
};

inline constexpr char16_t kCharBackspace = u'\b';
inline constexpr char16_t kCharTab = u'\t';
inline constexpr char16_t kCharEnter = u'\r';

struct InputKey {
  ScanCode Scan;
  char16_t Character;

  friend constexpr bool operator==(const InputKey&, const InputKey&) = default;
};

struct SimpleTextInputProtocol {
  static constexpr Guid kGuid = "387477C1-69C7-11D2-8E39-00A0C969723B"_guid;
  using Self = SimpleTextInputProtocol;

  Status(EFIAPI* Reset)(Self* self, bool verify);
  Status(EFIAPI* ReadKeyStroke)(Self* self, InputKey* key);
  EventHandle WaitForKey;
};

inline constexpr uint32_t kShiftStateValid = 0x80000000;
inline constexpr uint32_t kRightShift = 0x01;
inline constexpr uint32_t kLeftShift = 0x02;
inline constexpr uint32_t kRightControl = 0x04;
inline constexpr uint32_t kLeftControl = 0x08;
inline constexpr uint32_t kRightAlt = 0x10;
inline constexpr uint32_t kLeftAlt = 0x20;
inline constexpr uint32_t kRightLogo = 0x40;
inline constexpr uint32_t kLeftLogo = 0x80;
inline constexpr uint32_t kMenuKey = 0x100;
inline constexpr uint32_t kSysReq = 0x200;

inline constexpr uint8_t kToggleStateValid = 0x80;
inline constexpr uint8_t kScrollLock = 0x01;
inline constexpr uint8_t kNumLock = 0x02;
inline constexpr uint8_t kCapsLock = 0x04;

struct KeyData {
  InputKey Key;
  uint32_t ShiftState;
  uint8_t ToggleState;
};
static_assert(sizeof(KeyData) == 12);

using KeyNotify = Status(EFIAPI*)(KeyData* key);

struct SimpleTextInputExProtocol {
  static constexpr Guid kGuid = "DD9E7534-7762-4698-8C14-F58517A625AA"_guid;
  using Self = SimpleTextInputExProtocol;

  Status(EFIAPI* Reset)(Self* self, bool verify);
  Status(EFIAPI* ReadKeyStrokeEx)(Self* self, KeyData* key);
  EventHandle WaitForKeyEx;
  Status(EFIAPI* SetState)(Self* self, const uint8_t* toggleState);
  Status(EFIAPI* RegisterKeyNotify)(Self* self, const KeyData* key, KeyNotify notify,
                                    void** registration);
  Status(EFIAPI* UnregisterKeyNotify)(Self* self, void* registration);
};

}  // namespace qorv::efi
