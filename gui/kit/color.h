#pragma once

#include <array>
#include <cstdint>

namespace qorv::kit {

// 0xAARRGGBB, as designers write it: the colour channels are independent of the alpha.
using Color = uint32_t;

// 0xAARRGGBB with the colour channels multiplied by the alpha, as bitmaps hold it. An opaque pixel
// has the layout of a Graphics Output pixel.
using Pixel = uint32_t;

// Rows red, green, blue and alpha; the columns weigh red, green, blue and alpha, and the fifth is
// added (0 to 255).
using ColorMatrix = std::array<float, 20>;

inline constexpr Color kTransparent = 0x00000000;
inline constexpr Color kBlack = 0xFF000000;
inline constexpr Color kWhite = 0xFFFFFFFF;
inline constexpr uint8_t kOpaque = 0xFF;

constexpr uint8_t AlphaOf(Color color) { return static_cast<uint8_t>(color >> 24); }
constexpr uint8_t RedOf(Color color) { return static_cast<uint8_t>(color >> 16); }
constexpr uint8_t GreenOf(Color color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t BlueOf(Color color) { return static_cast<uint8_t>(color); }

constexpr Color Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}
constexpr Color Rgb(uint32_t red, uint32_t green, uint32_t blue) {
  return Argb(kOpaque, red, green, blue);
}
constexpr Color WithAlpha(Color color, uint8_t alpha) {
  return Argb(alpha, RedOf(color), GreenOf(color), BlueOf(color));
}

// Selects every other channel, which leaves each of the two room for a product.
inline constexpr uint32_t kAlternateChannels = 0x00FF00FF;

// All four channels times factor / 255, rounded to nearest.
constexpr Pixel ScalePixel(Pixel pixel, uint32_t factor) {
  constexpr uint32_t kHalves = 0x00800080;
  const auto scalePair = [factor](uint32_t pair) {
    const uint32_t product = (pair & kAlternateChannels) * factor + kHalves;
    return ((product + ((product >> 8) & kAlternateChannels)) >> 8) & kAlternateChannels;
  };
  return scalePair(pixel) | scalePair(pixel >> 8) << 8;
}

constexpr Pixel Premultiply(Color color) { return ScalePixel(color | kBlack, AlphaOf(color)); }

}  // namespace qorv::kit
