#include "board/keyboard/key_layouts.h"

#include <array>
#include <string_view>

namespace qorv::board {
namespace {

// One character a key, and one digit for its width. \16 is Shift and \17 Caps Lock.
struct KeyRow {
  std::u16string_view Plain;
  std::u16string_view Shifted;
  std::string_view Widths;
};
using KeyRows = std::array<KeyRow, kKeyRows>;

// clang-format off
constexpr KeyRows kFullRows = {{
    {u"`1234567890-=\b",  u"~!@#$%^&*()_+\b",  "22222222222224"},
    {u"\tqwertyuiop[]\\", u"\tQWERTYUIOP{}|",  "32222222222223"},
    {u"\17asdfghjkl;'\r", u"\17ASDFGHJKL:\"\r", "4222222222224"},
    {u"\16zxcvbnm,./ ",   u"\16ZXCVBNM<>? ",   "322222222227"},
}};
constexpr KeyRows kDecimalRows = {{
    {u"789\b", u"789\b", "2223"},
    {u"456-",  u"456-",  "2223"},
    {u"123+",  u"123+",  "2223"},
    {u"0\r",   u"0\r",   "63"},
}};
// clang-format on

}  // namespace

std::vector<ScreenKey> KeysOf(KeyboardLayout layout) {
  const KeyRows& rows = layout == KeyboardLayout::Decimal ? kDecimalRows : kFullRows;
  std::vector<ScreenKey> keys;
  for (int row = 0; row < kKeyRows; ++row) {
    const auto& [plain, shifted, widths] = rows[row];
    int column = 0;
    for (size_t index = 0; index < plain.size(); ++index) {
      keys.push_back({plain[index], shifted[index], row, column, widths[index] - '0'});
      column += keys.back().Width;
    }
  }
  return keys;
}

}  // namespace qorv::board
