// Measuring and drawing texts with the firmware's HII font.
#pragma once

#include <string_view>

#include "platform/efi/hii_font.h"
#include "platform/pool.h"

namespace qorv {

// A text's glyph length is this much for each text cell that it covers.
inline constexpr size_t kGlyphLengthPerColumn = efi::kGlyphHeight;

size_t GetHiiStringGlyphLength(std::u16string_view text);

// Widths in text cells; a wide character takes two. A string that cannot be read has none.
size_t GetTextColumns(std::u16string_view text);
size_t GetStringColumns(efi::HiiHandle handle, StringId id);
// The widest of the lines, which CR LF separates.
size_t GetStringMaxLineColumns(efi::HiiHandle handle, StringId id);

// Each character's glyph is measured only once until this is called.
void FreeGlyphWidthCache();

struct TextBitmap {
  PoolPtr<efi::BltPixel> Pixels;
  size_t Width = 0;
  size_t Height = 0;
};

// Draws one line of text into a bitmap of just its size.
Status RenderStringToBitmap(std::u16string_view text, efi::BltPixel foreground,
                            efi::BltPixel background, TextBitmap& bitmap);

}  // namespace qorv
