#include "platform/text.h"

#include <algorithm>

#include "platform/byte_reader.h"

namespace qorv {

std::u16string Widen(std::string_view text) {
  std::u16string wide;
  for (const char character : text) wide += static_cast<uint8_t>(character);
  return wide;
}

std::string Narrow(std::u16string_view text) {
  constexpr char16_t kLastAscii = 0x7F;
  std::string narrow;
  for (const char16_t wide : text) narrow += wide <= kLastAscii ? static_cast<char>(wide) : '?';
  return narrow;
}

std::u16string Utf16FromBytes(ByteSpan field) {
  std::u16string text;
  ByteReader in(field);
  while (const char16_t character = in.Le16()) text += character;
  return text;
}

std::string_view AsciiFromBytes(ByteSpan field) {
  const std::string_view all(reinterpret_cast<const char*>(field.data()), field.size());
  return all.substr(0, all.find('\0'));
}

bool CopyText(std::span<char16_t> to, std::u16string_view text) {
  if (to.empty()) return false;
  const size_t copied = text.copy(to.data(), to.size() - 1);
  to[copied] = 0;
  return copied == text.size();
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, {}, ToUpperAscii, ToUpperAscii);
}

}  // namespace qorv
