#include "gui/kit/blitter.h"

#include "gui/kit/pixel_spans.h"

namespace qorv::kit {

void Blitter::Fill(int x, int y, int count, Pixel pixel) {
  if (shape_) return BlendCoveredSpan(target_.Row(y) + x, count, pixel, shape_->At(x, y));
  BlendSolidSpan(target_.Row(y) + x, count, pixel);
}

void Blitter::FillCovered(int x, int y, int count, Pixel pixel, const uint8_t* coverage) {
  if (!shape_) return BlendCoveredSpan(target_.Row(y) + x, count, pixel, coverage);
  for (int i = 0; i < count; ++i) Fill(x + i, y, 1, ScalePixel(pixel, coverage[i]));
}

void Blitter::Blend(int x, int y, int count, const Pixel* source, uint8_t alpha) {
  if (!shape_) return BlendSpan(target_.Row(y) + x, count, source, alpha);
  for (int i = 0; i < count; ++i) Fill(x + i, y, 1, ScalePixel(source[i], alpha));
}

void Blitter::Copy(int x, int y, int count, const Pixel* source) {
  if (shape_) return Blend(x, y, count, source, kOpaque);
  CopySpan(target_.Row(y) + x, count, source);
}

}  // namespace qorv::kit
