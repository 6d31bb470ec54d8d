#pragma once

#include "gui/kit/bitmap.h"
#include "gui/kit/mask.h"

namespace qorv::kit {

// Blends runs of pixels into a bitmap through a clip shape. Every run must lie inside `Area`.
class Blitter {
 public:
  // `shape` may be null; otherwise its bounds hold the area.
  Blitter(Bitmap& target, const Rect& area, const Mask* shape)
      : target_(target), area_(area), shape_(shape) {}

  const Rect& Area() const { return area_; }

  void Fill(int x, int y, int count, Pixel pixel);
  void FillCovered(int x, int y, int count, Pixel pixel, const uint8_t* coverage);
  void Blend(int x, int y, int count, const Pixel* source, uint8_t alpha);
  // For a source that is known to be opaque.
  void Copy(int x, int y, int count, const Pixel* source);

 private:
  Bitmap& target_;
  Rect area_;
  const Mask* shape_;
};

}  // namespace qorv::kit
