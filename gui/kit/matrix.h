#pragma once

#include <optional>

#include "gui/kit/geometry.h"

namespace qorv::kit {

// An affine map: x' = Xx * x + Xy * y + Dx, y' = Yx * x + Yy * y + Dy.
struct Matrix {
  float Xx = 1, Xy = 0, Dx = 0;
  float Yx = 0, Yy = 1, Dy = 0;

  static Matrix Translation(float dx, float dy) { return {1, 0, dx, 0, 1, dy}; }
  static Matrix Scaling(float sx, float sy) { return {sx, 0, 0, 0, sy, 0}; }
  // Clockwise on the screen. Multiples of 90 degrees are exact.
  static Matrix Rotation(float degrees, PointF pivot);

  // The map that applies `first` and then this one.
  Matrix operator*(const Matrix& first) const;
  std::optional<Matrix> Inverse() const;

  PointF Map(PointF point) const {
    return {Xx * point.X + Xy * point.Y + Dx, Yx * point.X + Yy * point.Y + Dy};
  }
  // The bounding box of the mapped rectangle.
  RectF Map(const RectF& rect) const;

  bool KeepsAxes() const { return Xy == 0 && Yx == 0; }
  bool IsTranslation() const { return KeepsAxes() && Xx == 1 && Yy == 1; }
};

}  // namespace qorv::kit
