#pragma once

#include <span>

#include "board/keyboard/key_layouts.h"

namespace qorv::board {

// A rectangle of the keyboard's image.
struct KeyArea {
  int Left;
  int Top;
  int Width;
  int Height;

  bool Contains(int x, int y) const {
    return x >= Left && x < Left + Width && y >= Top && y < Top + Height;
  }
};

enum class KeyLook { Normal, Hovered, Pressed };

// Measures and paints keys for a screen of a given height.
class KeyPainter {
 public:
  explicit KeyPainter(uint32_t screenHeight = 0);

  // The areas of all keys cover the image but for its margin; each includes the gap around its cap.
  KeyArea AreaOf(const ScreenKey& key) const;
  KeyArea WholeArea(std::span<const ScreenKey> keys) const;

  // `pixels` holds the rows of `target`, which must contain what is painted.
  static void PaintBackground(std::span<efi::BltPixel> pixels);
  void PaintKey(std::span<efi::BltPixel> pixels, const KeyArea& target, const ScreenKey& key,
                char16_t legend, KeyLook look) const;

 private:
  std::span<const uint8_t> GlyphOf(char16_t legend) const;

  int columnWidth_;
  int rowHeight_;
  int glyphSize_;
  std::span<const uint8_t> glyphs_;
};

}  // namespace qorv::board
