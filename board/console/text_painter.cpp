/*
 * Turns character cells into pixels with the firmware's Blt calls, whose failures are ignored. A
 * TextPainter works out the origin of its centred grid once, at construction, and places its cells
 * from there. The drawn cursor is the only state kept between calls, in one global that all
 * painters share, so HideCursor has to come before the next ShowCursor or ScrollUp.
 */
#include "board/console/text_painter.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "board/console/display.h"

namespace qorv::board {
namespace {

using efi::BltOperation;
using efi::BltPixel;
using efi::kGlyphHeight;
using efi::kGlyphWidth;

constexpr BltPixel kPalette[16] = {
    0x000000, 0x123A7A, 0x1B7A3D, 0x1FA3C0, 0xA32C2C, 0x8A3A9A, 0xA0701A, 0xB0B8C4,
    0x5A6575, 0x5C8DFF, 0x5FE08A, 0x35C9E8, 0xFF6B6B, 0xE08AF0, 0xFFE066, 0xFFFFFF,
};
// Pixels read back from the display may carry anything in their top byte, which is no part of the
// colour.
constexpr BltPixel kColorMask = 0xFFFFFF;

constexpr size_t kCursorTop = 16;
constexpr size_t kCursorHeight = 2;
using CursorPixels = std::array<BltPixel, kGlyphWidth * kCursorHeight>;

struct DrawnCursor {
  size_t X;
  size_t Y;
  BltPixel Color;
  CursorPixels Beneath;
};

std::optional<DrawnCursor> gCursor;

// Attribute 0x1E is palette entry 14 on entry 1. Bit 7 is ignored, so a background is one of the
// first eight.
constexpr uint8_t kForegroundBits = 0x0F;
constexpr uint8_t kBackgroundBits = 0x70;

BltPixel Foreground(uint8_t attribute) { return kPalette[attribute & kForegroundBits]; }
BltPixel Background(uint8_t attribute) { return kPalette[(attribute & kBackgroundBits) >> 4]; }

void Fill(BltPixel color, size_t x, size_t y, size_t width, size_t height) {
  IgnoreStatus(
      Display().Blt(&Display(), &color, BltOperation::VideoFill, 0, 0, x, y, width, height, 0));
}

void Put(BltPixel* pixels, size_t x, size_t y, size_t width, size_t height) {
  IgnoreStatus(
      Display().Blt(&Display(), pixels, BltOperation::BufferToVideo, 0, 0, x, y, width, height, 0));
}

CursorPixels ReadCursorArea(size_t x, size_t y) {
  CursorPixels pixels{};
  IgnoreStatus(Display().Blt(&Display(), pixels.data(), BltOperation::VideoToBuffer, x, y, 0, 0,
                             kGlyphWidth, kCursorHeight, 0));
  return pixels;
}

}  // namespace

TextPainter::TextPainter(size_t columns, size_t rows)
    : width_(columns * kGlyphWidth), height_(rows * kGlyphHeight) {
  const efi::GraphicsModeInfo& mode = *Display().Mode->Info;
  fits_ = width_ <= mode.HorizontalResolution && height_ <= mode.VerticalResolution;
  // The origin stays at 0, 0 and the subtractions below cannot wrap around. With cells of 8 by 19
  // pixels, 80 by 25 of them start at 192, 146 on a display of 1024 by 768.
  if (!fits_) return;
  left_ = (mode.HorizontalResolution - width_) / 2;
  top_ = (mode.VerticalResolution - height_) / 2;
}

void TextPainter::DrawGlyph(const Glyph& glyph, size_t column, size_t row,
                            uint8_t attribute) const {
  // Room for two cells. A narrow glyph fills only the first half, without gaps, because Blt with a
  // delta of 0 takes the width as the length of a line.
  std::array<BltPixel, 2 * kGlyphWidth * kGlyphHeight> pixels;
  const size_t width = glyph.Cells * kGlyphWidth;
  const BltPixel colors[] = {Background(attribute), Foreground(attribute)};
  BltPixel* pixel = pixels.data();
  for (const uint16_t bits : glyph.Rows) {
    // The lowest bit is the leftmost pixel.
    for (size_t x = 0; x < width; ++x) *pixel++ = colors[bits >> x & 1];
  }
  Put(pixels.data(), left_ + column * kGlyphWidth, top_ + row * kGlyphHeight, width, kGlyphHeight);
}

void TextPainter::Clear(uint8_t attribute) const {
  const efi::GraphicsModeInfo& mode = *Display().Mode->Info;
  Fill(Background(attribute), 0, 0, mode.HorizontalResolution, mode.VerticalResolution);
}

void TextPainter::ScrollUp(uint8_t attribute) const {
  const size_t kept = height_ - kGlyphHeight;
  IgnoreStatus(Display().Blt(&Display(), nullptr, BltOperation::VideoToVideo, left_,
                             top_ + kGlyphHeight, left_, top_, width_, kept, 0));
  Fill(Background(attribute), left_, top_ + kept, width_, kGlyphHeight);
}

void TextPainter::ShowCursor(size_t column, size_t row, uint8_t attribute) const {
  const size_t x = left_ + column * kGlyphWidth;
  const size_t y = top_ + row * kGlyphHeight + kCursorTop;
  // The pixels have to be read before the bar covers them.
  gCursor = DrawnCursor{x, y, Foreground(attribute), ReadCursorArea(x, y)};
  Fill(gCursor->Color, x, y, kGlyphWidth, kCursorHeight);
}

void TextPainter::HideCursor() const {
  std::optional<DrawnCursor> cursor = std::exchange(gCursor, std::nullopt);
  if (!cursor) return;
  // Someone may have drawn over it.
  const bool intact =
      std::ranges::all_of(ReadCursorArea(cursor->X, cursor->Y),
                          [&](BltPixel pixel) { return (pixel & kColorMask) == cursor->Color; });
  // If the area has changed, the saved pixels are out of date and are dropped.
  if (intact) Put(cursor->Beneath.data(), cursor->X, cursor->Y, kGlyphWidth, kCursorHeight);
}

}  // namespace qorv::board
