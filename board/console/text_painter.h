#pragma once

#include "board/console/glyphs.h"
#include "platform/efi/graphics_output.h"

namespace qorv::board {

// Draws the cells of a text mode in the middle of the display, as that is set at the moment.
class TextPainter {
 public:
  TextPainter(size_t columns, size_t rows);

  bool FitsDisplay() const { return fits_; }
  void DrawGlyph(const Glyph& glyph, size_t column, size_t row, uint8_t attribute) const;
  // The whole display, in the attribute's background.
  void Clear(uint8_t attribute) const;
  void ScrollUp(uint8_t attribute) const;

  void ShowCursor(size_t column, size_t row, uint8_t attribute) const;
  void HideCursor() const;

 private:
  size_t width_;
  size_t height_;
  size_t left_ = 0;
  size_t top_ = 0;
  bool fits_;
};

}  // namespace qorv::board
