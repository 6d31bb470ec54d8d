#include "board/keyboard/key_painter.h"

#include <algorithm>
#include <string_view>

#include "generated/key_glyphs.h"
#include "platform/text.h"

namespace qorv::board {
namespace {

using efi::BltPixel;

constexpr BltPixel kBackground = 0xFF12161D;
constexpr BltPixel kCharacterCap = 0xFF2B3543;
constexpr BltPixel kFunctionCap = 0xFF222A35;
constexpr BltPixel kHoveredCap = 0xFF17404D;
constexpr BltPixel kAccent = 0xFF35C9E8;
constexpr BltPixel kLegend = 0xFFE8EDF4;

constexpr uint32_t kLargeScreenHeight = 1000;
constexpr int kSmallColumnWidth = 21;
constexpr int kLargeColumnWidth = 30;
constexpr int kSmallRowHeight = 37;
constexpr int kLargeRowHeight = 52;
constexpr int kMargin = 4;
constexpr int kHalfGap = 2;
constexpr uint8_t kFullCoverage = 255;

// The keys whose symbols follow the printable characters among the glyphs.
constexpr std::u16string_view kSymbolKeys = u"\b\r\16\17\t";
constexpr size_t kPrintableCount = u'~' - u' ' + 1;

// How much of each pixel a rounded corner covers, from the corner inwards.
constexpr int kCornerSize = 3;
constexpr uint8_t kCorner[kCornerSize][kCornerSize] = {
    {0, 90, 220}, {90, 255, 255}, {220, 255, 255}};

BltPixel Mix(BltPixel under, BltPixel over, uint32_t coverage) {
  BltPixel mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sum =
        (under >> shift & 0xFF) * (kFullCoverage - coverage) + (over >> shift & 0xFF) * coverage;
    mixed |= sum / kFullCoverage << shift;
  }
  return mixed;
}

// Mixes the colour into each pixel of `area` by what `coverage` says of its place there.
template <typename Coverage>
void Cover(std::span<BltPixel> pixels, const KeyArea& target, const KeyArea& area, BltPixel color,
           const Coverage& coverage) {
  for (int y = 0; y < area.Height; ++y) {
    BltPixel* row = &pixels[(area.Top - target.Top + y) * target.Width + area.Left - target.Left];
    for (int x = 0; x < area.Width; ++x) row[x] = Mix(row[x], color, coverage(x, y));
  }
}

BltPixel CapColor(char16_t legend, KeyLook look) {
  if (look != KeyLook::Normal) return look == KeyLook::Pressed ? kAccent : kHoveredCap;
  return IsPrintableAscii(legend) ? kCharacterCap : kFunctionCap;
}

}  // namespace

KeyPainter::KeyPainter(uint32_t screenHeight) {
  const bool large = screenHeight >= kLargeScreenHeight;
  columnWidth_ = large ? kLargeColumnWidth : kSmallColumnWidth;
  rowHeight_ = large ? kLargeRowHeight : kSmallRowHeight;
  glyphSize_ = large ? kLargeKeyGlyphSize : kSmallKeyGlyphSize;
  glyphs_ = large ? std::span<const uint8_t>(kLargeKeyGlyphs) : kSmallKeyGlyphs;
}

KeyArea KeyPainter::AreaOf(const ScreenKey& key) const {
  return {kMargin + key.Column * columnWidth_, kMargin + key.Row * rowHeight_,
          key.Width * columnWidth_, rowHeight_};
}

KeyArea KeyPainter::WholeArea(std::span<const ScreenKey> keys) const {
  const KeyArea last = AreaOf(keys.back());
  return {0, 0, last.Left + last.Width + kMargin, last.Top + last.Height + kMargin};
}

std::span<const uint8_t> KeyPainter::GlyphOf(char16_t legend) const {
  const size_t index =
      IsPrintableAscii(legend) ? legend - u' ' : kPrintableCount + kSymbolKeys.find(legend);
  const size_t size = glyphSize_ * glyphSize_;
  return glyphs_.subspan(index * size, size);
}

void KeyPainter::PaintBackground(std::span<BltPixel> pixels) {
  std::ranges::fill(pixels, kBackground);
}

void KeyPainter::PaintKey(std::span<BltPixel> pixels, const KeyArea& target, const ScreenKey& key,
                          char16_t legend, KeyLook look) const {
  const KeyArea area = AreaOf(key);
  const KeyArea cap = {area.Left + kHalfGap, area.Top + kHalfGap, area.Width - 2 * kHalfGap,
                       area.Height - 2 * kHalfGap};
  Cover(pixels, target, cap, CapColor(legend, look), [&cap](int x, int y) {
    const int fromSide = std::min(x, cap.Width - 1 - x);
    const int fromEnd = std::min(y, cap.Height - 1 - y);
    return fromSide < kCornerSize && fromEnd < kCornerSize ? kCorner[fromEnd][fromSide]
                                                           : kFullCoverage;
  });

  const std::span<const uint8_t> glyph = GlyphOf(legend);
  const KeyArea cell = {cap.Left + (cap.Width - glyphSize_) / 2,
                        cap.Top + (cap.Height - glyphSize_) / 2, glyphSize_, glyphSize_};
  Cover(pixels, target, cell, look == KeyLook::Pressed ? kBackground : kLegend,
        [&](int x, int y) { return glyph[y * glyphSize_ + x]; });
}

}  // namespace qorv::board
