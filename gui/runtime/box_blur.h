#pragma once

#include "gui/kit/bitmap.h"

namespace qorv {

// Replaces each pixel by the mean of the 21 around it, along the rows and then along the columns;
// the edges repeat. The result is opaque. Does nothing when memory is short.
void BoxBlur21(kit::Bitmap& bitmap);

}  // namespace qorv
