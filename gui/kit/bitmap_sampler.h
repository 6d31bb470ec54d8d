#pragma once

#include <span>

#include "gui/kit/bitmap.h"
#include "gui/kit/matrix.h"

namespace qorv::kit {

// What lies beyond the sampled part of a bitmap.
enum class Border { Repeat, Transparent };

// Reads a stretched or turned bitmap with bilinear filtering.
struct BitmapSampler {
  const Bitmap& Source;
  Rect Part;        // Not empty, and inside the bitmap.
  Matrix ToSource;  // From the canvas's pixels.
  kit::Border Border;

  // The colours of the canvas's pixels from (x, y) rightwards.
  void SampleRow(int x, int y, std::span<Pixel> row) const;
};

}  // namespace qorv::kit
