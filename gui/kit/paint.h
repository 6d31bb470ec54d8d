#pragma once

#include <cstdint>
#include <string_view>

#include "gui/kit/color.h"
#include "gui/kit/typeface.h"
#include "platform/ref.h"

namespace qorv::kit {

enum class PaintStyle : uint8_t { Fill, Stroke };

enum class TextAlign : uint8_t { Left, Center, Right };

enum class BlurStyle : uint8_t {
  Normal,  // Fuzzy inside and outside the shape.
  Solid,   // The shape as it is, fuzzy outside.
  Outer,   // Nothing inside, fuzzy outside.
  Inner,   // Fuzzy inside, nothing outside.
};

// Softens a shape's coverage; a radius of 0 or less is no blur.
struct BlurFilter {
  int Radius = 0;
  BlurStyle Style = BlurStyle::Normal;
};

// How to draw. Bitmaps heed only the colour's alpha and the colour filter.
struct Paint {
  kit::Color Color = kBlack;
  bool AntiAlias = false;  // Of shapes; text is always smooth.
  PaintStyle Style = PaintStyle::Fill;
  float StrokeWidth = 0;  // 0 or less is a hairline: one pixel at any scale.
  BlurFilter Blur = {};
  const ColorMatrix* ColorFilter = nullptr;

  int TextSize = 12;                 // Pixels to the em.
  Ref<kit::Typeface> Typeface = {};  // Null is the default typeface.
  TextAlign Align = TextAlign::Left;

  // Null only when there is no default typeface either; text then has no size and is not drawn.
  kit::Typeface* GetTypeface() const;
  FontMetrics GetFontMetrics() const;
  // How far the pen moves for one character, in whole pixels.
  int GetAdvance(char32_t codePoint) const;
  int MeasureText(std::u16string_view text) const;
};

}  // namespace qorv::kit
