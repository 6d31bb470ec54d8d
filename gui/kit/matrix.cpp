#include "gui/kit/matrix.h"

#include <cmath>
#include <numbers>

namespace qorv::kit {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Removes the rounding error that would keep a quarter turn from being exact.
float SnapToZero(double value) {
  constexpr double kRoundingError = 1e-9;
  return std::fabs(value) < kRoundingError ? 0 : static_cast<float>(value);
}

}  // namespace

Matrix Matrix::Rotation(float degrees, PointF pivot) {
  const float sine = SnapToZero(std::sin(degrees * kRadiansPerDegree));
  const float cosine = SnapToZero(std::cos(degrees * kRadiansPerDegree));
  return Matrix{cosine, -sine, pivot.X, sine, cosine, pivot.Y} * Translation(-pivot.X, -pivot.Y);
}

Matrix Matrix::operator*(const Matrix& first) const {
  const PointF origin = Map(PointF(first.Dx, first.Dy));
  return {Xx * first.Xx + Xy * first.Yx, Xx * first.Xy + Xy * first.Yy, origin.X,
          Yx * first.Xx + Yy * first.Yx, Yx * first.Xy + Yy * first.Yy, origin.Y};
}

std::optional<Matrix> Matrix::Inverse() const {
  const float determinant = Xx * Yy - Xy * Yx;
  if (!std::isnormal(determinant)) return std::nullopt;
  const Matrix linear{Yy / determinant,  -Xy / determinant, 0,
                      -Yx / determinant, Xx / determinant,  0};
  return linear * Translation(-Dx, -Dy);
}

RectF Matrix::Map(const RectF& rect) const {
  const PointF a = Map(PointF(rect.Left, rect.Top));
  const PointF b = Map(PointF(rect.Right, rect.Top));
  const PointF c = Map(PointF(rect.Right, rect.Bottom));
  const PointF d = Map(PointF(rect.Left, rect.Bottom));
  return {std::min({a.X, b.X, c.X, d.X}), std::min({a.Y, b.Y, c.Y, d.Y}),
          std::max({a.X, b.X, c.X, d.X}), std::max({a.Y, b.Y, c.Y, d.Y})};
}

}  // namespace qorv::kit
