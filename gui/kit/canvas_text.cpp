#include "gui/kit/canvas.h"
#include "gui/kit/glyph_cache.h"
#include "gui/kit/utf16.h"

namespace qorv::kit {
namespace {

float GetAlignmentShift(std::u16string_view text, const Paint& paint) {
  if (paint.Align == TextAlign::Left) return 0;
  const auto width = static_cast<float>(paint.MeasureText(text));
  return paint.Align == TextAlign::Center ? width / 2 : width;
}

Point Floor(PointF point) {
  const Rect pixel = RectF(point.X, point.Y, point.X, point.Y).RoundOut();
  return {pixel.Left, pixel.Top};
}

}  // namespace

void Canvas::DrawText(std::u16string_view text, PointF origin, const Paint& paint) {
  Typeface* typeface = paint.GetTypeface();
  if (!typeface || AlphaOf(paint.Color) == 0) return;
  origin.X -= GetAlignmentShift(text, paint);
  while (!text.empty()) {
    const char32_t codePoint = TakeCodePoint(text);
    DrawGlyph(*typeface, codePoint, origin, paint);
    origin.X += static_cast<float>(paint.GetAdvance(codePoint));
  }
}

void Canvas::DrawGlyph(Typeface& typeface, char32_t codePoint, PointF origin, const Paint& paint) {
  const auto fill = [&](const Glyph& glyph, Point position) {
    lostGlyphs_ |= glyph.Lost;
    if (paint.Blur.Radius <= 0) return FillMask(glyph.Coverage, position, paint);
    FillMask(glyph.Coverage.Blurred(paint.Blur), position, paint);
  };

  const PointF pen = state_.Transform.Map(origin);
  if (state_.Transform.IsTranslation()) {
    // Upright glyphs stand on whole pixels: they stay sharp and can come from the cache.
    return fill(typeface.GetGlyph(codePoint, paint.TextSize), Floor({pen.X + 0.5F, pen.Y + 0.5F}));
  }
  const Point pixel = Floor(pen);
  Matrix map = state_.Transform;
  map.Dx = LimitCoordinate(pen.X) - static_cast<float>(pixel.X);
  map.Dy = LimitCoordinate(pen.Y) - static_cast<float>(pixel.Y);
  fill(typeface.RenderGlyph(codePoint, paint.TextSize, map), pixel);
}

}  // namespace qorv::kit
