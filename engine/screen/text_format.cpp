#include "engine/screen/text_format.h"

#include <algorithm>

#include "engine/strings/glyphs.h"
#include "engine/util/ansi_color.h"
#include "platform/efi/text_output.h"
#include "platform/format.h"
#include "platform/text.h"

namespace qorv {
namespace {

constexpr std::u16string_view kEscape = u"\x1B[";
constexpr std::u16string_view kWrittenOutEscape = u"\\x1b[";
constexpr char16_t kLastAscii = 0x7F;

// What a text is never cut inside of: a character or a colour sequence.
struct Unit {
  size_t Length;
  size_t Width;
};

Unit FirstUnit(std::u16string_view text) {
  if (const auto sequence = ParseAnsiColorSequence(text)) return {sequence->Length, 0};
  if (text.front() == efi::kNarrowChar || text.front() == efi::kWideChar) return {1, 0};
  return {1, IsWideGlyph(text.front()) ? 2U : 1U};
}

// Keeps the last colour sequence of the text in `carry`.
void ExtractAnsiEscapeSequence(std::u16string_view text, std::u16string_view& carry) {
  for (size_t at = 0; (at = text.find(kEscape, at)) != text.npos; ++at) {
    if (const auto sequence = ParseAnsiColorSequence(text.substr(at)))
      carry = text.substr(at, sequence->Length);
  }
}

// Takes one screen line off the front of a line that may be too long.
std::u16string_view TakeLine(std::u16string_view& rest, size_t width) {
  size_t length = CountCharsForWidth(rest, width);
  size_t dropped = 0;
  if (length < rest.size()) {
    const size_t blank = rest.substr(0, length).rfind(u' ');
    if (blank != rest.npos && blank != 0) {
      length = blank;
      dropped = 1;
    }
    // Even a glyph that is wider than the line has to go somewhere.
    length = std::max<size_t>(length, 1);
  }
  const std::u16string_view line = rest.substr(0, length);
  rest.remove_prefix(length + dropped);
  return line;
}

}  // namespace

bool IsWideGlyph(char16_t character) {
  return character > kLastAscii && GetTextColumns({&character, 1}) == 2;
}

size_t TextWidth(std::u16string_view text) {
  size_t width = 0;
  while (!text.empty()) {
    const Unit unit = FirstUnit(text);
    width += unit.Width;
    text.remove_prefix(unit.Length);
  }
  return width;
}

size_t CountCharsForWidth(std::u16string_view text, size_t width) {
  size_t count = 0;
  while (count < text.size()) {
    const Unit unit = FirstUnit(text.substr(count));
    if (unit.Width > width) break;
    width -= unit.Width;
    count += unit.Length;
  }
  return count;
}

std::u16string_view CutToWidth(std::u16string_view text, size_t width) {
  return text.substr(0, CountCharsForWidth(text, width));
}

std::u16string Abbreviate(std::u16string_view text, size_t width, size_t kept) {
  if (TextWidth(text) <= width) return std::u16string(text);
  return std::u16string(CutToWidth(text, kept)) + u"...";
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) {
    lines.push_back(text.substr(0, text.find_first_of(u"\r\n")));
    text.remove_prefix(lines.back().size());
    if (text.starts_with(u'\r')) text.remove_prefix(1);
    if (text.starts_with(u'\n')) text.remove_prefix(1);
  }
  return lines;
}

size_t WidestLine(std::u16string_view text) {
  size_t widest = 0;
  for (const std::u16string_view line : SplitLines(text))
    widest = std::max(widest, TextWidth(line));
  return widest;
}

std::vector<std::u16string> WrapTextLines(std::u16string_view text, size_t width) {
  std::vector<std::u16string> lines;
  std::u16string_view carry;
  for (std::u16string_view rest : SplitLines(text)) {
    do {
      const std::u16string_view line = TakeLine(rest, width);
      lines.emplace_back(line.starts_with(kEscape) ? u"" : carry).append(line);
      ExtractAnsiEscapeSequence(line, carry);
    } while (!rest.empty());
  }
  return lines;
}

std::u16string StripEscapeSequencesCopy(std::u16string_view text) {
  std::u16string copy;
  while (!text.empty()) {
    if (text.starts_with(kEscape) || text.starts_with(kWrittenOutEscape)) {
      const size_t end = text.find(u'm');
      if (end == text.npos || end + 1 == text.size()) break;
      text.remove_prefix(end + 1);
    }
    copy += text.front();
    text.remove_prefix(1);
  }
  return copy;
}

std::u16string FormatTwoDigits(uint32_t value) { return Format(u"%02u", value); }

uint64_t ParseNumberString(std::u16string_view text, NumberBase base) {
  if (base == NumberBase::SignedDecimal) {
    if (text.starts_with(u'-')) return -ParseNumberString(text.substr(1), NumberBase::Decimal);
    base = NumberBase::Decimal;
  }
  const auto radix = static_cast<uint8_t>(base);
  uint64_t value = 0;
  for (const char16_t character : text) {
    const std::optional<uint8_t> digit = HexDigitValue(character);
    if (!digit || *digit >= radix) break;
    value = value * radix + *digit;
  }
  return value;
}

}  // namespace qorv
