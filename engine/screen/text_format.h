#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorv {

// Widths are in cells: a wide glyph takes two, font markers and colour sequences none.
size_t TextWidth(std::u16string_view text);
bool IsWideGlyph(char16_t character);
// How many leading characters fit into `width` cells.
size_t CountCharsForWidth(std::u16string_view text, size_t width);
std::u16string_view CutToWidth(std::u16string_view text, size_t width);
// A text wider than `width` is cut to `kept` cells, and "..." follows.
std::u16string Abbreviate(std::u16string_view text, size_t width, size_t kept);

// CR LF, CR and LF each end a line. An empty text has none.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);
size_t WidestLine(std::u16string_view text);
// Breaks at blanks where it can. Every line begins with the colour in force there.
std::vector<std::u16string> WrapTextLines(std::u16string_view text, size_t width);
// Also removes sequences whose escape character is written out as "\x1b".
std::u16string StripEscapeSequencesCopy(std::u16string_view text);

std::u16string FormatTwoDigits(uint32_t value);

enum class NumberBase : uint8_t { Decimal = 10, Hexadecimal = 16, SignedDecimal = 32 };
// Reads up to the first character that is no digit.
uint64_t ParseNumberString(std::u16string_view text, NumberBase base);

// `a - b`, or 0 where that would be negative: boxes on a small screen must not wrap around.
constexpr size_t Less(size_t a, size_t b) { return a > b ? a - b : 0; }

}  // namespace qorv
