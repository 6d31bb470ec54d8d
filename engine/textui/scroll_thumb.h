#pragma once

#include <cstddef>

#include "engine/textui/screen_style.h"

namespace qorv {

// Rows of shown controls: of all, which are more than the window holds, and of those before and
// after the window's first and last control.
struct ScrollPosition {
  size_t Total, BeforeFirst, BeforeLast, AfterLast;
  bool StartsAtFirstControl;
};

// The thumb lies strictly between these rows, counted from the frame's top. The bar's arrows cover
// it where they meet.
struct ScrollThumb {
  size_t Start, End;

  bool operator==(const ScrollThumb&) const = default;
};

ScrollThumb PlaceScrollThumb(const FrameLayoutEntry& frame, const ScrollPosition& position);

}  // namespace qorv
