#include "engine/screen/screen_drawing.h"

#include <algorithm>

#include "engine/screen/text_format.h"
#include "engine/util/ansi_color.h"
#include "platform/efi/text_output.h"

namespace qorv {
namespace {

// Indexed by the console's colour number.
constexpr std::array<uint8_t, 8> AnsiForegroundCodes{30, 34, 32, 36, 31, 35, 33, 37};
constexpr std::array<uint8_t, 8> AnsiBackgroundCodes{40, 44, 42, 46, 41, 45, 43, 47};

constexpr size_t kShadowColumns = 2;
constexpr size_t kShadowRows = 1;
constexpr uint8_t kShadowAttribute = 0;

uint8_t ColorOf(const std::array<uint8_t, 8>& codes, uint8_t code) {
  const auto found = std::ranges::find(codes, code);
  return found == codes.end() ? 0 : static_cast<uint8_t>(found - codes.begin());
}

// An incomplete sequence goes back to the attribute that the text began with.
uint8_t AttributeOf(const AnsiColorSequence& sequence, uint8_t initial) {
  if (!sequence.First || !sequence.Second || !sequence.Last) return initial;
  return static_cast<uint8_t>(ColorOf(AnsiBackgroundCodes, *sequence.Last)
                                  << text_color::kBackgroundShift |
                              ColorOf(AnsiForegroundCodes, *sequence.Second) |
                              (*sequence.First == 1 ? text_color::kBright : 0));
}

void DrawLine(size_t column, size_t row, size_t width, char16_t left, char16_t right) {
  std::u16string line(std::clamp<size_t>(width, 2, ScreenBuffer::kCells), glyph::kHorizontal);
  line.front() = left;
  line.back() = right;
  WriteScreenText(column, row, line, kKeepAttribute);
}

}  // namespace

void WriteScreenText(size_t column, size_t row, std::u16string_view text, uint8_t attribute) {
  if (row >= TextRows || column >= ScreenBuffer::kCells) return;

  uint8_t current = attribute;
  for (size_t cell = CellAt(column, row); !text.empty() && cell < ScreenBuffer::kCells;) {
    if (const auto sequence = ParseAnsiColorSequence(text)) {
      current = AttributeOf(*sequence, attribute);
      text.remove_prefix(sequence->Length);
      continue;
    }
    const char16_t character = text.front();
    text.remove_prefix(1);
    if (character == efi::kNarrowChar || character == efi::kWideChar) continue;

    // A control character would move the console's cursor behind the flush's back.
    gScreenBuffer.Characters[cell] = std::max(character, u' ');
    const size_t end = std::min(cell + (IsWideGlyph(character) ? 2 : 1), ScreenBuffer::kCells);
    for (; cell < end; ++cell) {
      if (current != kKeepAttribute) gScreenBuffer.Attributes[cell] = current;
    }
  }
}

void WriteScreenTextAligned(size_t left, size_t right, size_t row, TextAlignment alignment,
                            std::u16string_view text, uint8_t attribute) {
  const size_t room = Less(right, left);
  if (alignment == TextAlignment::Center) text = CutToWidth(text, room);

  const size_t spare = Less(room, TextWidth(text));
  if (alignment == TextAlignment::Center) left += spare / 2;
  if (alignment == TextAlignment::Right) left += spare;
  WriteScreenText(left, row, text, attribute);
}

void PrintWrappedText(size_t column, size_t row, size_t width, size_t maxLines,
                      std::u16string_view text, uint8_t attribute) {
  const std::vector<std::u16string> lines = WrapTextLines(text, width);
  for (size_t i = 0; i < std::min(lines.size(), maxLines); ++i) {
    WriteScreenText(column, row + i, lines[i], attribute);
  }
}

void SetScreenCellHighlight(char16_t character, size_t cell) {
  if (cell >= ScreenBuffer::kCells) return;
  gScreenBuffer.Characters[cell] = character;
  gScreenBuffer.Attributes[cell] = kHighlightAttribute;
}

void FillScreenRect(size_t column, size_t row, size_t width, size_t height, uint8_t attribute) {
  width = std::min(width, Less(TextColumns - 1, column));
  height = std::min(height, Less(TextRows - 1, row));
  if (width == 0) return;

  for (size_t y = row; y < row + height; ++y) {
    const size_t cell = CellAt(column, y);
    // Half a wide glyph cannot be shown.
    if (column != 0 && IsWideGlyph(gScreenBuffer.Characters[cell - 1])) {
      gScreenBuffer.Characters[cell - 1] = u' ';
    }
    gScreenBuffer.Blank(cell, width, attribute);
  }
}

void DrawBoxFrame(size_t column, size_t row, size_t width, size_t height) {
  if (height == 0) return;
  const size_t bottom = row + height - 1;
  DrawLine(column, row, width, glyph::kTopLeft, glyph::kTopRight);
  for (size_t y = row + 1; y < std::min(bottom, TextRows); ++y) {
    WriteScreenText(column, y, {&glyph::kVertical, 1}, kKeepAttribute);
    WriteScreenText(column + Less(width, 1), y, {&glyph::kVertical, 1}, kKeepAttribute);
  }
  DrawLine(column, bottom, width, glyph::kBottomLeft, glyph::kBottomRight);
}

void DrawBoxSeparator(size_t column, size_t row, size_t width) {
  DrawLine(column, row, width, glyph::kLeftJunction, glyph::kRightJunction);
}

void DrawBox(size_t column, size_t row, size_t width, size_t height, uint8_t attribute,
             BoxStyle style) {
  const bool both = style == BoxStyle::FramedAndShadowed;
  if (both || style == BoxStyle::Shadowed) {
    FillScreenRect(column + kShadowColumns, row + kShadowRows, width, height, kShadowAttribute);
  }
  FillScreenRect(column, row, width, height, attribute);
  if ((both || style == BoxStyle::Framed) && width != 0) DrawBoxFrame(column, row, width, height);
}

}  // namespace qorv
