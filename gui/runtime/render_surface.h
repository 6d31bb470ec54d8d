#pragma once

#include <cstddef>

#include "gui/kit/bitmap.h"

namespace qorv {

// The pixel memory of all live surfaces. Nothing depends on it; it is there to be observed.
extern size_t GuiPixelBytesInUse;

// The off-screen pixels of one element.
class CRenderSurface {
 public:
  // Transparent. Its bitmap is empty when the size is impossible or memory is short.
  CRenderSurface(int width, int height);
  CRenderSurface(const CRenderSurface&) = delete;
  CRenderSurface& operator=(const CRenderSurface&) = delete;
  ~CRenderSurface();

  kit::Bitmap& GetBitmap() { return bitmap_; }
  const kit::Bitmap& GetBitmap() const { return bitmap_; }

  // Outside the ink every pixel is transparent, and need be neither composited nor cleared.
  const kit::Rect& GetInk() const { return ink_; }
  void AddInk(const kit::Rect& area) { ink_ = ink_.Union(area); }
  void Clear();

 private:
  kit::Bitmap bitmap_;
  kit::Rect ink_;
};

}  // namespace qorv
