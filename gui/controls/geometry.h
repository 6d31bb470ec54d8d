// Element geometry by axis, for code that serves rows and columns alike.
#pragma once

#include <cstdint>

#include "gui/runtime/element.h"

namespace qorv {

enum class Axis : uint8_t { Vertical, Horizontal };

constexpr Axis CrossAxis(Axis axis) {
  return axis == Axis::Vertical ? Axis::Horizontal : Axis::Vertical;
}

inline int PositionAlong(const CElement& element, Axis axis) {
  return axis == Axis::Vertical ? element.GetY() : element.GetX();
}
inline int SizeAlong(const CElement& element, Axis axis) {
  return axis == Axis::Vertical ? element.GetHeight() : element.GetWidth();
}
inline int AbsStartAlong(const CElement& element, Axis axis) {
  return axis == Axis::Vertical ? element.GetAbsY() : element.GetAbsX();
}
inline int AbsEndAlong(const CElement& element, Axis axis) {
  return AbsStartAlong(element, axis) + SizeAlong(element, axis);
}

// Unlike the element's setters these do nothing when nothing changes. That spares a repaint, and
// lets a listener for the element's own events call them without being posted for ever.
void MoveAlong(CElement& element, Axis axis, int position);
void ResizeAlong(CElement& element, Axis axis, int size);
void MoveTo(CElement& element, kit::Point position);

inline kit::Point PositionOf(const CElement& element) { return {element.GetX(), element.GetY()}; }

// Design pixels to screen pixels.
int ScaleAlong(Axis axis, int designPixels);

// True when `ancestor` is among the element's ancestors.
bool IsInside(const CElement& element, const CElement& ancestor);

// The straight way of a sliding element.
struct SlidePath {
  kit::Point From;
  kit::Point To;

  kit::Point At(double progress) const;
};

}  // namespace qorv
