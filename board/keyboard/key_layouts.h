#pragma once

#include <vector>

#include "platform/protocols/on_screen_keyboard.h"

namespace qorv::board {

// These stand for the keys that type nothing.
inline constexpr char16_t kShiftKey = 0x0E;
inline constexpr char16_t kCapsLockKey = 0x0F;

inline constexpr int kKeyRows = 4;

struct ScreenKey {
  char16_t Plain;
  char16_t Shifted;
  int Row;
  int Column;  // This and the width count halves of an ordinary key.
  int Width;
};

// Row by row; all rows are equally wide.
std::vector<ScreenKey> KeysOf(KeyboardLayout layout);

}  // namespace qorv::board
