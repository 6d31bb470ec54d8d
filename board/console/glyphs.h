#pragma once

#include <array>

#include "platform/efi/hii_font.h"

namespace qorv::board {

struct Glyph {
  char16_t Character;
  bool Known;
  uint8_t Cells;
  // Bit x is the pixel in column x.
  std::array<uint16_t, efi::kGlyphHeight> Rows;
};

// Adds the glyphs of the nine languages to the firmware's HII font.
Status InstallTextGlyphs();

// As the HII font has it, so that the console is as wide as what others measure there.
Glyph FindGlyph(char16_t character);

}  // namespace qorv::board
