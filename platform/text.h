#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/pool.h"

namespace qorv {

// Each byte becomes one character.
std::u16string Widen(std::string_view text);

// Characters beyond ASCII become '?'.
std::string Narrow(std::u16string_view text);

// A protocol's text, which may be null.
inline std::u16string_view ViewOf(const char16_t* text) { return text != nullptr ? text : u""; }

// The text in a field of fixed size: up to its terminator, or all of it.
std::u16string Utf16FromBytes(ByteSpan field);
std::string_view AsciiFromBytes(ByteSpan field);

// Copies as much as fits, always terminated. False when the text was cut.
bool CopyText(std::span<char16_t> to, std::u16string_view text);

constexpr char16_t ToUpperAscii(char16_t character) {
  return character >= u'a' && character <= u'z' ? character - u'a' + u'A' : character;
}

constexpr bool IsAsciiLetter(char16_t character) {
  return ToUpperAscii(character) >= u'A' && ToUpperAscii(character) <= u'Z';
}

constexpr bool IsPrintableAscii(char16_t character) {
  return character >= u' ' && character <= u'~';
}

constexpr bool IsDecimalDigit(char16_t character) { return character >= u'0' && character <= u'9'; }

constexpr std::optional<uint8_t> HexDigitValue(char16_t character) {
  if (IsDecimalDigit(character)) return character - u'0';
  const char16_t upper = ToUpperAscii(character);
  if (upper >= u'A' && upper <= u'F') return upper - u'A' + 10;
  return std::nullopt;
}

constexpr std::u16string_view TrimLeadingSpaces(std::u16string_view text) {
  while (text.starts_with(u' ')) text.remove_prefix(1);
  return text;
}

constexpr std::u16string_view TrimTrailingBlanks(std::u16string_view text) {
  return text.substr(0, text.find_last_not_of(u' ') + 1);
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

}  // namespace qorv
