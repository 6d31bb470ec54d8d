#include "gui/kit/path.h"

#include <array>
#include <cmath>
#include <optional>

#include "gui/kit/matrix.h"

namespace qorv::kit {
namespace {

constexpr int kQuarterTurnDegrees = 90;

PointF operator+(PointF a, PointF b) { return {a.X + b.X, a.Y + b.Y}; }
PointF operator-(PointF a, PointF b) { return {a.X - b.X, a.Y - b.Y}; }
PointF operator*(PointF a, float factor) { return {a.X * factor, a.Y * factor}; }
float Dot(PointF a, PointF b) { return a.X * b.X + a.Y * b.Y; }
// Positive when b points clockwise of a.
float Cross(PointF a, PointF b) { return a.X * b.Y - a.Y * b.X; }
PointF TurnClockwise(PointF a) { return {-a.Y, a.X}; }

// The number of chords that keep a quarter circle within a twentieth of a pixel.
int CountChords(float radius) {
  constexpr float kChordsPerRootOfRadius = 2.5;
  return static_cast<int>(std::ceil(std::sqrt(LimitCoordinate(radius)) * kChordsPerRootOfRadius));
}

// The tip of the corner between two edges at these offsets from a line; a very sharp one is cut
// off.
PointF FindMiter(PointF first, PointF second) {
  constexpr float kMiterLimit = 4;
  const PointF middle = (first + second) * 0.5F;
  const float halfWidthSquared = Dot(first, first);
  const float middleSquared = Dot(middle, middle);
  if (middleSquared * kMiterLimit * kMiterLimit < halfWidthSquared) return middle;
  return middle * (halfWidthSquared / middleSquared);
}

}  // namespace

void Path::Close() {
  const auto start = std::find_if(vertices_.rbegin(), vertices_.rend(),
                                  [](const Vertex& vertex) { return vertex.StartsOutline; });
  if (start != vertices_.rend()) LineTo(start->Position);
}

void Path::AddRoundRect(const RectF& rect, float radius, Direction direction) {
  if (rect.IsEmpty()) return;
  radius = std::clamp(radius, 0.0F, std::min(rect.Width(), rect.Height()) / 2);
  const RectF centers = rect.Grown(-radius);
  const int chords = CountChords(radius);
  const Matrix step =
      chords == 0 ? Matrix{} : Matrix::Rotation(float{kQuarterTurnDegrees} / chords, {});

  const size_t first = vertices_.size();
  PointF cornerStart(-radius, 0);
  for (const PointF center :
       {PointF(centers.Left, centers.Top), PointF(centers.Right, centers.Top),
        PointF(centers.Right, centers.Bottom), PointF(centers.Left, centers.Bottom)}) {
    PointF spoke = cornerStart;
    for (int chord = 0; chord < chords; ++chord, spoke = step.Map(spoke)) {
      vertices_.push_back({center + spoke});
    }
    cornerStart = TurnClockwise(cornerStart);
    vertices_.push_back({center + cornerStart});
  }
  if (direction == Direction::CounterClockwise) {
    std::reverse(vertices_.begin() + first, vertices_.end());
  }
  vertices_[first].StartsOutline = true;
}

// Every piece winds the same way, so that overlaps add up instead of cancelling.
void Path::AddStroke(std::span<const PointF> points, float width) {
  std::optional<PointF> previousSide;
  for (size_t i = 1; i < points.size(); ++i) {
    const PointF from = points[i - 1];
    const PointF to = points[i];
    const float length = std::sqrt(Dot(to - from, to - from));
    if (!(length > 0)) continue;

    const PointF side = TurnClockwise(to - from) * (width / 2 / length);
    AddClockwisePolygon(std::array{from - side, to - side, to + side, from + side});
    if (previousSide) {
      const float outwards = Cross(*previousSide, side) > 0 ? -1 : 1;
      const PointF before = *previousSide * outwards;
      const PointF after = side * outwards;
      AddClockwisePolygon(
          std::array{from, from + before, from + FindMiter(before, after), from + after});
    }
    previousSide = side;
  }
}

void Path::AddClockwisePolygon(std::span<const PointF> corners) {
  float doubleArea = 0;
  for (size_t i = 2; i < corners.size(); ++i) {
    doubleArea += Cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
  }
  MoveTo(corners[0]);
  for (size_t i = 1; i < corners.size(); ++i) {
    LineTo(corners[doubleArea >= 0 ? i : corners.size() - i]);
  }
}

}  // namespace qorv::kit
