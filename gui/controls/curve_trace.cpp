/*
 * Builds the polyline of a fan curve by adding a start at the left and a level end at the right to
 * its points.
 */
#include "gui/controls/curve_trace.h"

namespace qorv {

// `firstPoint` must be below FanCurve::kPoints, as it is read without a check.
std::vector<kit::PointF> TraceCurve(const FanCurve& curve, size_t firstPoint, CurveStart start,
                                    const CurveFrame& frame) {
  // A point that was dragged past the left edge has a negative position.
  const auto pointAt = [&](size_t i) {
    // A stored 0xFFFFFFFB is read as -5, so with an origin of 20 the point lies at 15.
    return kit::PointF(int64_t{frame.Origin.X} + static_cast<int32_t>(curve.X[i]),
                       int64_t{frame.Origin.Y} + static_cast<int32_t>(curve.Y[i]));
  };
  const kit::PointF corner(frame.Origin.X, frame.Height - frame.Origin.Y);
  const kit::PointF first = pointAt(firstPoint);

  std::vector<kit::PointF> line = {corner};
  // AtZero runs along the bottom and rises at the first point; Level rises at the left edge.
  line.push_back(start == CurveStart::AtZero ? kit::PointF(first.X, corner.Y)
                                             : kit::PointF(corner.X, first.Y));
  for (size_t i = firstPoint; i < FanCurve::kPoints; ++i) line.push_back(pointAt(i));
  line.push_back({frame.Width - frame.Origin.X, line.back().Y});
  return line;
}

}  // namespace qorv
