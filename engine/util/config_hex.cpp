#include "engine/util/config_hex.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/text.h"

namespace qorv {
namespace {

constexpr size_t kDigitsPerCharacter = 4;

HexConversion Measure(ByteSpan buffer, std::u16string_view text) {
  size_t digits = 0;
  while (digits < text.size() && HexDigitValue(text[digits])) ++digits;
  const size_t size = (digits + 1) / 2;
  return {size <= buffer.size() ? Status::Success : Status::BufferTooSmall, size, digits};
}

void StoreLittleEndian(uint8_t* bytes, std::u16string_view digits) {
  for (size_t nibble = 0; nibble < digits.size(); ++nibble) {
    const uint8_t value = *HexDigitValue(digits[digits.size() - 1 - nibble]);
    bytes[nibble / 2] = nibble % 2 == 0 ? value : bytes[nibble / 2] | value << 4;
  }
}

std::u16string FormatEach(std::u16string_view format, const auto& first, const auto& last) {
  std::u16string text;
  std::for_each(first, last, [&](auto unit) { text += Format(format, unit); });
  return text;
}

}  // namespace

HexConversion HexStringToBufferReversed(MutableByteSpan buffer, std::u16string_view text) {
  const HexConversion conversion = Measure(buffer, text);
  if (Succeeded(conversion.Result))
    StoreLittleEndian(buffer.data(), text.substr(0, conversion.Digits));
  return conversion;
}

HexConversion HexStringToBuffer(MutableByteSpan buffer, std::u16string_view text) {
  const HexConversion conversion = Measure(buffer, text);
  if (Failed(conversion.Result)) return conversion;
  const std::u16string_view digits = text.substr(0, conversion.Digits);
  for (size_t start = 0; start < digits.size(); start += kDigitsPerCharacter) {
    StoreLittleEndian(&buffer[start / 2], digits.substr(start, kDigitsPerCharacter));
  }
  return conversion;
}

std::u16string BufferToHexStringReversed(ByteSpan bytes) {
  return FormatEach(u"%02X", bytes.rbegin(), bytes.rend());
}

std::u16string ValueToConfigHexString(ByteSpan value) {
  if (value.size() <= sizeof(uint64_t)) return BufferToHexStringReversed(value);
  const std::u16string text = Utf16FromBytes(value);
  return FormatEach(u"%04X", text.begin(), text.end());
}

std::u16string NameToConfigHexString(std::u16string_view name) {
  return FormatEach(u"%04x", name.begin(), name.end());
}

std::u16string BufferToConfigHexString(ByteSpan bytes) {
  return FormatEach(u"%02x", bytes.begin(), bytes.end());
}

}  // namespace qorv
