#include "gui/kit/geometry.h"

#include <cmath>

namespace qorv::kit {

Rect RectF::RoundOut() const {
  const auto down = [](float value) {
    return static_cast<int>(std::floor(LimitCoordinate(value)));
  };
  return {down(Left), down(Top), -down(-Right), -down(-Bottom)};
}

}  // namespace qorv::kit
