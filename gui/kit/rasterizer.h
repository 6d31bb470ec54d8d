#pragma once

#include "gui/kit/blitter.h"
#include "gui/kit/matrix.h"
#include "gui/kit/path.h"

namespace qorv::kit {

enum class Edges { Smooth, Hard };

// A path on its way to pixels.
struct Shape {
  const Path& Outline;
  const Matrix& Transform;
  kit::Edges Edges;

  // The pixels that it may touch.
  Rect Bounds() const;

  void Fill(Blitter& blitter, Pixel pixel) const;
  Mask ToMask(const Rect& area) const;
};

}  // namespace qorv::kit
