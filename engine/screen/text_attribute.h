#pragma once

#include <cstdint>

namespace qorv {

// A text attribute is a foreground OR a background: `text_color::kWhite | text_color::kOnBlue`.
namespace text_color {

inline constexpr uint8_t kBlue = 0x01;
inline constexpr uint8_t kCyan = 0x03;
inline constexpr uint8_t kLightGrey = 0x07;
inline constexpr uint8_t kDarkGrey = 0x08;
inline constexpr uint8_t kWhite = 0x0F;
inline constexpr uint8_t kBright = 0x08;
inline constexpr uint8_t kForegroundMask = 0x0F;

inline constexpr uint8_t kOnBlue = 0x10;
inline constexpr uint8_t kOnGreen = 0x20;
inline constexpr uint8_t kOnRed = 0x40;
inline constexpr uint8_t kOnGrey = 0x70;
inline constexpr uint8_t kBackgroundMask = 0xF0;
inline constexpr int kBackgroundShift = 4;

}  // namespace text_color

inline constexpr uint8_t kPlainAttribute = text_color::kLightGrey;
inline constexpr uint8_t kHighlightAttribute = text_color::kWhite;
// Text written with this attribute leaves the cells' attributes as they are.
inline constexpr uint8_t kKeepAttribute = 0;

namespace glyph {

inline constexpr char16_t kHorizontal = u'─';
inline constexpr char16_t kVertical = u'│';
inline constexpr char16_t kTopLeft = u'┌';
inline constexpr char16_t kTopRight = u'┐';
inline constexpr char16_t kBottomLeft = u'└';
inline constexpr char16_t kBottomRight = u'┘';
inline constexpr char16_t kLeftJunction = u'├';
inline constexpr char16_t kRightJunction = u'┤';
inline constexpr char16_t kFullBlock = u'█';
inline constexpr char16_t kLightShade = u'░';
inline constexpr char16_t kUpTriangle = u'▲';
inline constexpr char16_t kDownTriangle = u'▼';

}  // namespace glyph

}  // namespace qorv
