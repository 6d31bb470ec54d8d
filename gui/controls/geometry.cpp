/*
 * Moves, sizes and scales elements along a chosen axis, and works out ancestry and the points of a
 * slide.
 */
#include "gui/controls/geometry.h"

#include "gui/runtime/scale.h"

namespace qorv {

void MoveAlong(CElement& element, Axis axis, int position) {
  if (PositionAlong(element, axis) == position) return;
  axis == Axis::Vertical ? element.SetY(position) : element.SetX(position);
}

void ResizeAlong(CElement& element, Axis axis, int size) {
  if (SizeAlong(element, axis) == size) return;
  axis == Axis::Vertical ? element.SetHeight(size) : element.SetWidth(size);
}

// Each axis is compared by itself, so a move along one leaves the other's setter uncalled.
void MoveTo(CElement& element, kit::Point position) {
  MoveAlong(element, Axis::Horizontal, position.X);
  MoveAlong(element, Axis::Vertical, position.Y);
}

int ScaleAlong(Axis axis, int designPixels) {
  return axis == Axis::Vertical ? ScaleY(designPixels) : ScaleX(designPixels);
}

// The search starts at the parent, so an element is not inside itself.
bool IsInside(const CElement& element, const CElement& ancestor) {
  for (const CElement* above = element.GetParent(); above; above = above->GetParent()) {
    if (above == &ancestor) return true;
  }
  return false;
}

// Progress 0 gives From and 1 gives To. Fractions are cut off: halfway from 10 to 15 is 12.
kit::Point SlidePath::At(double progress) const {
  const auto between = [progress](int from, int to) {
    return static_cast<int>(from + (to - from) * progress);
  };
  return {between(From.X, To.X), between(From.Y, To.Y)};
}

}  // namespace qorv
