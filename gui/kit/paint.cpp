#include "gui/kit/paint.h"

#include "gui/kit/glyph_cache.h"
#include "gui/kit/utf16.h"

namespace qorv::kit {

Typeface* Paint::GetTypeface() const { return Typeface ? Typeface.Get() : Typeface::Default(); }

FontMetrics Paint::GetFontMetrics() const {
  const kit::Typeface* typeface = GetTypeface();
  return typeface ? typeface->GetMetrics(TextSize) : FontMetrics{};
}

int Paint::GetAdvance(char32_t codePoint) const {
  kit::Typeface* typeface = GetTypeface();
  return typeface ? typeface->GetGlyph(codePoint, TextSize).Advance : 0;
}

int Paint::MeasureText(std::u16string_view text) const {
  int width = 0;
  while (!text.empty()) width += GetAdvance(TakeCodePoint(text));
  return width;
}

}  // namespace qorv::kit
