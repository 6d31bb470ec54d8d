#include "gui/kit/geometry.h"

namespace qorv::kit {
namespace {

// SSE2 has no instruction for this, and the library's function is too slow for every glyph.
int Floor(float value) {
  const float limited = LimitCoordinate(value);
  const int truncated = static_cast<int>(limited);
  return static_cast<float>(truncated) > limited ? truncated - 1 : truncated;
}

}  // namespace

Rect RectF::RoundOut() const { return {Floor(Left), Floor(Top), -Floor(-Right), -Floor(-Bottom)}; }

}  // namespace qorv::kit
