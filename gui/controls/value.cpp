#include "gui/controls/value.h"

#include <algorithm>

#include "platform/text.h"

namespace qorv {
namespace {

constexpr unsigned kDecimal = 10;
constexpr unsigned kHexadecimal = 16;
constexpr unsigned kWordBits = 64;

unsigned BitsOfKind(ValueKind kind) {
  const ValueKind narrowest = IsSignedKind(kind) ? ValueKind::Int8 : ValueKind::Uint8;
  return 8U << (static_cast<unsigned>(kind) - static_cast<unsigned>(narrowest));
}

std::u16string DigitsOf(uint64_t value, unsigned base) {
  std::u16string text;
  do {
    text += u"0123456789ABCDEF"[value % base];
    value /= base;
  } while (value != 0);
  std::ranges::reverse(text);
  return text;
}

std::optional<unsigned> DigitValue(char16_t character, unsigned base) {
  const unsigned value = HexDigitValue(character).value_or(base);
  return value < base ? std::optional(value) : std::nullopt;
}

// The number that the leading digits of `text` spell; nothing when it exceeds 64 bits.
std::optional<uint64_t> ReadDigits(std::u16string_view text, unsigned base) {
  uint64_t value = 0;
  for (const char16_t character : text) {
    const auto digit = DigitValue(character, base);
    if (!digit) break;
    if (value > (UINT64_MAX - *digit) / base) return std::nullopt;
    value = value * base + *digit;
  }
  return value;
}

void SkipAny(std::u16string_view& text, std::u16string_view characters) {
  text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

std::optional<uint64_t> ParseDecimal(std::u16string_view text, ValueKind kind) {
  SkipAny(text, u" \t\r\n\v\f");
  const bool minus = text.starts_with(u'-');
  if (minus || text.starts_with(u'+')) text.remove_prefix(1);
  SkipAny(text, u" \t");
  const auto magnitude = ReadDigits(text, kDecimal);
  if (!magnitude) return std::nullopt;

  const uint64_t value = minus ? 0 - *magnitude : *magnitude;
  const bool readsAsNegative = IsSignedKind(kind) && static_cast<int64_t>(value) < 0;
  if (value != 0 && readsAsNegative != minus) return std::nullopt;
  return value;
}

ControlData ParseNumber(std::u16string_view text, ValueKind kind, NumberFormat format) {
  const auto value = format == NumberFormat::Hex ? ParseHexValue(text) : ParseDecimal(text, kind);
  if (!value || ReadValueByKind(*value, kind) != *value) return {};
  return *value;
}

std::u16string FormatDate(const efi::Time& date) {
  return ZeroPaddedText(date.Month, 2) + u'/' + ZeroPaddedText(date.Day, 2) + u'/' +
         ZeroPaddedText(date.Year, 4);
}

bool IsTextKind(ValueKind kind) {
  return kind == ValueKind::String || kind == ValueKind::OneOf || kind == ValueKind::Password ||
         kind == ValueKind::ReadOnlyString;
}

}  // namespace

uint64_t ReadValueByKind(uint64_t raw, ValueKind kind) {
  if (!IsNumericKind(kind)) return 0;
  const unsigned unusedBits = kWordBits - BitsOfKind(kind);
  const uint64_t atTop = raw << unusedBits;
  if (IsUnsignedKind(kind)) return atTop >> unusedBits;
  return static_cast<uint64_t>(static_cast<int64_t>(atTop) >> unusedBits);
}

std::optional<std::u16string> FormatItemValue(const ControlData& data, ValueKind kind,
                                              NumberFormat format) {
  if (const auto* text = std::get_if<std::u16string>(&data)) {
    if (IsTextKind(kind)) return *text;
  } else if (const auto* number = std::get_if<uint64_t>(&data)) {
    if (IsNumericKind(kind)) return FormatNumericValue(*number, kind, format);
    if (kind == ValueKind::Boolean) return static_cast<uint8_t>(*number) != 0 ? u"1" : u"0";
  } else if (const auto* time = std::get_if<efi::Time>(&data)) {
    if (kind == ValueKind::Date) return FormatDate(*time);
    if (kind == ValueKind::Time || kind == ValueKind::ShortTime)
      return FormatTimeValue(*time, kind);
  }
  return std::nullopt;
}

std::u16string FormatNumericValue(uint64_t raw, ValueKind kind, NumberFormat format) {
  const uint64_t value = ReadValueByKind(raw, kind);
  if (format == NumberFormat::Hex) return DigitsOf(value, kHexadecimal);
  if (IsSignedKind(kind)) return IntToDecimalText(static_cast<int64_t>(value));
  return DigitsOf(value, kDecimal);
}

std::u16string FormatTimeValue(const efi::Time& time, ValueKind kind) {
  std::u16string text = ZeroPaddedText(time.Hour, 2) + u':' + ZeroPaddedText(time.Minute, 2);
  if (kind != ValueKind::ShortTime) text += u':' + ZeroPaddedText(time.Second, 2);
  return text;
}

std::u16string IntToDecimalText(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  return value < 0 ? u'-' + DigitsOf(0 - bits, kDecimal) : DigitsOf(bits, kDecimal);
}

std::u16string ZeroPaddedText(uint64_t value, size_t digits) {
  std::u16string text = DigitsOf(value, kDecimal);
  if (text.size() < digits) text.insert(0, digits - text.size(), u'0');
  return text;
}

ControlData ParseItemValue(std::u16string_view text, ValueKind kind, NumberFormat format) {
  if (IsNumericKind(kind)) return ParseNumber(text, kind, format);
  if (IsTextKind(kind) && kind != ValueKind::ReadOnlyString) return std::u16string(text);
  return {};
}

std::optional<uint64_t> ParseHexValue(std::u16string_view text) {
  const auto isHexDigit = [](char16_t c) { return HexDigitValue(c).has_value(); };
  if (!std::ranges::all_of(text, isHexDigit)) return std::nullopt;
  return ReadDigits(text, kHexadecimal);
}

uint16_t CountValueDigits(uint64_t raw, NumberFormat format, ValueKind kind) {
  if (ReadValueByKind(raw, kind) == 0) return 0;
  return static_cast<uint16_t>(FormatNumericValue(raw, kind, format).size());
}

}  // namespace qorv
