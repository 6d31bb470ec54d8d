#include "gui/kit/mask.h"

#include <vector>

#include "gui/kit/paint.h"

namespace qorv::kit {
namespace {

// Replaces each of `count` values, `stride` apart, by the mean of those within the radius.
void AverageLine(uint8_t* line, int count, int stride, int radius, std::vector<uint8_t>& scratch) {
  constexpr int kFractionBits = 16;
  const int window = 2 * radius + 1;
  const uint32_t reciprocal = (1U << kFractionBits) / window;

  scratch.assign(count + window, 0);
  for (int i = 0; i < count; ++i) scratch[radius + i] = line[i * stride];
  uint32_t sum = 0;
  for (int i = 0; i < window; ++i) sum += scratch[i];
  for (int i = 0; i < count; ++i) {
    line[i * stride] = (sum * reciprocal + (1U << (kFractionBits - 1))) >> kFractionBits;
    sum += scratch[i + window] - scratch[i];
  }
}

void BoxBlur(Mask& mask, int radius) {
  if (radius == 0) return;
  const Rect& bounds = mask.Bounds();
  std::vector<uint8_t> scratch;
  for (int y = bounds.Top; y < bounds.Bottom; ++y) {
    AverageLine(mask.At(bounds.Left, y), bounds.Width(), 1, radius, scratch);
  }
  for (int x = bounds.Left; x < bounds.Right; ++x) {
    AverageLine(mask.At(x, bounds.Top), bounds.Height(), bounds.Width(), radius, scratch);
  }
}

uint8_t Combine(BlurStyle style, uint8_t blurred, uint8_t sharp) {
  switch (style) {
    case BlurStyle::Normal: break;
    case BlurStyle::Solid: return sharp + ScalePixel(blurred, kOpaque - sharp);
    case BlurStyle::Outer: return ScalePixel(blurred, kOpaque - sharp);
    case BlurStyle::Inner: return ScalePixel(blurred, sharp);
  }
  return blurred;
}

}  // namespace

Mask::Mask(const Rect& bounds) {
  if (bounds.IsEmpty()) return;
  coverage_ = Buffer::Allocate(static_cast<size_t>(bounds.Width()) * bounds.Height());
  if (coverage_) bounds_ = bounds;
}

Mask Mask::Blurred(const BlurFilter& filter) const {
  if (bounds_.IsEmpty()) return {};
  Mask soft(bounds_.Grown(filter.Radius));
  if (soft.bounds_.IsEmpty()) return {};
  for (int y = bounds_.Top; y < bounds_.Bottom; ++y) {
    std::copy_n(At(bounds_.Left, y), bounds_.Width(), soft.At(bounds_.Left, y));
  }

  // Two boxes in a row weigh the neighbours as a triangle does, which looks round enough.
  BoxBlur(soft, filter.Radius / 2);
  BoxBlur(soft, filter.Radius - filter.Radius / 2);

  for (int y = soft.bounds_.Top; y < soft.bounds_.Bottom; ++y) {
    for (int x = soft.bounds_.Left; x < soft.bounds_.Right; ++x) {
      uint8_t& coverage = *soft.At(x, y);
      coverage = Combine(filter.Style, coverage, bounds_.Contains(x, y) ? *At(x, y) : 0);
    }
  }
  return soft;
}

}  // namespace qorv::kit
