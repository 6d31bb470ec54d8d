// What a control is given to show (its data), what bounds the user's input (its value record),
// and the conversions between data and text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/efi/types.h"

namespace qorv {

// How a control reads and shows its data.
enum class ValueKind : uint32_t {
  None = 0,
  Uint8 = 101,
  Uint16 = 102,
  Uint32 = 103,
  Uint64 = 104,
  String = 105,
  OneOf = 106,
  Boolean = 107,
  Date = 108,
  Time = 109,
  Int8 = 110,
  Int16 = 111,
  Int32 = 112,
  Int64 = 113,
  Password = 114,
  ReadOnlyString = 115,
  ShortTime = 116,  // Hours and minutes.
};

// Which value record a control expects.
enum class ValueStorage : uint32_t {
  None = 0,
  String = 201,
  OptionList = 202,
  Int8 = 204,
  Int16 = 205,
  Int32 = 206,
  Int64 = 207,
  Uint8 = 208,
  Uint16 = 209,
  Uint32 = 210,
  Uint64 = 211,
};

// The display bits of an IFR numeric question.
enum class NumberFormat : uint8_t { SignedDecimal = 0x00, UnsignedDecimal = 0x10, Hex = 0x20 };

constexpr bool IsUnsignedKind(ValueKind kind) {
  return kind >= ValueKind::Uint8 && kind <= ValueKind::Uint64;
}
constexpr bool IsSignedKind(ValueKind kind) {
  return kind >= ValueKind::Int8 && kind <= ValueKind::Int64;
}
constexpr bool IsNumericKind(ValueKind kind) { return IsUnsignedKind(kind) || IsSignedKind(kind); }

// How far a job has come. A total of 0 stands for 100.
struct Progress {
  uint32_t Value = 0;
  uint32_t Total = 0;

  bool operator==(const Progress&) const = default;
};

// The ids of a reorderable list's entries, first to last.
using EntryOrder = std::vector<uint16_t>;

// What a control shows; std::monostate is "nothing". The number serves integers of every width
// (only the bytes of the control's kind count), booleans and the index of a selected option.
using ControlData =
    std::variant<std::monostate, std::u16string, uint64_t, efi::Time, Progress, EntryOrder>;

// How many characters a text field accepts.
struct TextLimits {
  uint16_t MinLength = 0;
  uint16_t MaxLength = 0;

  bool operator==(const TextLimits&) const = default;
};

// The texts of a one-of's options, in display order.
struct OptionList {
  std::vector<std::u16string> Texts;

  bool operator==(const OptionList&) const = default;
};

// What a number field accepts. The limits are read by the control's kind, so those of a signed
// kind may be given with or without sign extension.
struct NumberRange {
  uint64_t Minimum = 0;
  uint64_t Maximum = 0;
  uint64_t Step = 0;
  NumberFormat Format = NumberFormat::SignedDecimal;

  bool operator==(const NumberRange&) const = default;
};

// A control's value record; std::monostate is "none".
using ControlValue = std::variant<std::monostate, TextLimits, OptionList, NumberRange>;

// Cuts `raw` to the width of a numeric kind and extends it to 64 bits, by its sign for a signed
// kind. Gives 0 for any other kind.
uint64_t ReadValueByKind(uint64_t raw, ValueKind kind);

// The text for `data`, or nothing when the data is not of the form that `kind` calls for.
std::optional<std::u16string> FormatItemValue(const ControlData& data, ValueKind kind,
                                              NumberFormat format = NumberFormat::SignedDecimal);

// Upper-case hexadecimal without leading zeros, or decimal with the signedness of `kind`.
std::u16string FormatNumericValue(uint64_t raw, ValueKind kind, NumberFormat format);

// "HH:MM" for ValueKind::ShortTime, otherwise "HH:MM:SS".
std::u16string FormatTimeValue(const efi::Time& time, ValueKind kind);

std::u16string IntToDecimalText(int64_t value);

// `value` in decimal, filled with leading zeros to at least `digits` characters.
std::u16string ZeroPaddedText(uint64_t value, size_t digits);

// The data that `text` stands for: a number extended to 64 bits, or the text itself for the text
// kinds. A decimal number ends at its first non-digit. Gives nothing for a number that `kind`
// cannot hold, for bad hexadecimal text and for kinds that are not typed in.
ControlData ParseItemValue(std::u16string_view text, ValueKind kind, NumberFormat format);

// Nothing unless every character is a hexadecimal digit and the number fits in 64 bits.
std::optional<uint64_t> ParseHexValue(std::u16string_view text);

// The characters of the number's text, its sign included; 0 for the number 0.
uint16_t CountValueDigits(uint64_t raw, NumberFormat format, ValueKind kind);

}  // namespace qorv
