#pragma once

#include <cstddef>
#include <string_view>

namespace qorv::kit {

// Removes the first character from a text that is not empty. A surrogate pair is one character;
// a surrogate without its partner stands for itself.
constexpr char32_t TakeCodePoint(std::u16string_view& text) {
  constexpr char16_t kFirstHigh = 0xD800;
  constexpr char16_t kFirstLow = 0xDC00;
  constexpr int kPayloadBits = 10;
  constexpr char32_t kFirstSupplementary = 0x10000;
  const auto isIn = [](char16_t unit, char16_t first) {
    return unit >> kPayloadBits == first >> kPayloadBits;
  };

  const char16_t unit = text.front();
  text.remove_prefix(1);
  if (!isIn(unit, kFirstHigh) || text.empty() || !isIn(text.front(), kFirstLow)) return unit;
  const char16_t low = text.front();
  text.remove_prefix(1);
  return kFirstSupplementary + ((unit - kFirstHigh) << kPayloadBits) + (low - kFirstLow);
}

}  // namespace qorv::kit
