#pragma once

#include <algorithm>
#include <cstddef>

namespace qorv {

// In rows. There are more in all than the window holds.
struct ScrollPosition {
  size_t Total, Above, Below, Window;
};

// Rows of a bar as tall as the window, whose first and last rows hold the arrows.
struct ScrollThumb {
  size_t First, End;
};

// The thumb keeps its length, and touches an arrow only when nothing more lies that way.
constexpr ScrollThumb PlaceScrollThumb(const ScrollPosition& position) {
  const size_t track = position.Window - 2;
  const size_t share =
      (position.Window * (position.Window - 1) + position.Total - 1) / position.Total;
  const size_t length = std::min(share, track - 2);
  const size_t room = track - length;
  size_t gap = std::clamp<size_t>(position.Window * position.Above / position.Total, 1, room - 1);
  if (position.Above == 0) gap = 0;
  if (position.Below == 0) gap = room;
  return {1 + gap, 1 + gap + length};
}

}  // namespace qorv
