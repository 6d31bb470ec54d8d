#pragma once

#include <cstdint>

#include "gui/kit/color.h"

// The inner loops of all drawing. Each blends by "source over" into `count` pixels of one row.

namespace qorv::kit {

// Replaces the pixels.
void FillSpan(Pixel* row, int count, Pixel pixel);
void CopySpan(Pixel* row, int count, const Pixel* source);

void BlendSolidSpan(Pixel* row, int count, Pixel pixel);
// The pixel is weighted by one coverage for each position.
void BlendCoveredSpan(Pixel* row, int count, Pixel pixel, const uint8_t* coverage);
void BlendSpan(Pixel* row, int count, const Pixel* source, uint8_t alpha);

}  // namespace qorv::kit
