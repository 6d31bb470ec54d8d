// The line that the curve chart and the fan-curve graph draw through a curve's points.
#pragma once

#include <vector>

#include "gui/controls/curve_record.h"
#include "gui/kit/geometry.h"

namespace qorv {

// The area of a graph. Its origin is also its margin on the right and at the bottom.
struct CurveFrame {
  kit::Point Origin;
  int Width;
  int Height;
};

// Whether the fan runs below the first point as it does there, or stands still.
enum class CurveStart : uint8_t { Level, AtZero };

// From the bottom left corner, through the points from `firstPoint` on, and level to the right.
std::vector<kit::PointF> TraceCurve(const FanCurve& curve, size_t firstPoint, CurveStart start,
                                    const CurveFrame& frame);

}  // namespace qorv
