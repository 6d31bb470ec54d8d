#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/efi/text_input.h"

namespace qorv::test {

using efi::ScanCode;

// A scan code or a character, with the modifier keys that are held.
struct Keystroke {
  // NOLINTBEGIN(google-explicit-constructor): keys are written as they are
  constexpr Keystroke(ScanCode scan, uint32_t modifiers = 0) : Key{scan, 0}, Modifiers(modifiers) {}
  constexpr Keystroke(char16_t character, uint32_t modifiers = 0)
      : Key{ScanCode::None, character}, Modifiers(modifiers) {}
  // NOLINTEND(google-explicit-constructor)

  efi::InputKey Key;
  uint32_t Modifiers;
};

inline constexpr Keystroke kEnter{efi::kCharEnter};
inline constexpr Keystroke kTab{efi::kCharTab};
inline constexpr Keystroke kBackspace{efi::kCharBackspace};
inline constexpr Keystroke kEscape{ScanCode::Escape};

// Puts the key into the keyboard's queue, and no more.
void QueueKey(Keystroke key);
size_t QueuedKeyCount();

// Queues the key, runs the machine until it was read, and gives it a tenth of a second to act.
void Press(Keystroke key);
void PressKeys(std::initializer_list<Keystroke> keys);
void Type(std::u16string_view text);

}  // namespace qorv::test
