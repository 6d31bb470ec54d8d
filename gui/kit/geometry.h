#pragma once

#include <algorithm>
#include <cstdint>

namespace qorv::kit {

// Brings any float, also a NaN, into the range in which integer arithmetic on pixels is safe.
constexpr float LimitCoordinate(float value) {
  constexpr float kLimit = 1 << 20;
  return value > -kLimit ? std::min(value, kLimit) : -kLimit;
}

struct Point {
  int X = 0;
  int Y = 0;

  friend constexpr bool operator==(Point, Point) = default;
};

struct PointF {
  constexpr PointF() = default;
  constexpr PointF(auto x, auto y) : X(static_cast<float>(x)), Y(static_cast<float>(y)) {}

  float X = 0;
  float Y = 0;

  friend constexpr bool operator==(PointF, PointF) = default;
};

// Whole pixels; the right and bottom edges are not part of the rectangle.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  static constexpr Rect FromSize(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
  }

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Left >= Right || Top >= Bottom; }

  constexpr bool Contains(int x, int y) const {
    return x >= Left && x < Right && y >= Top && y < Bottom;
  }
  // False when either rectangle is empty.
  constexpr bool Contains(const Rect& other) const {
    return !other.IsEmpty() && Intersection(other) == other;
  }
  constexpr bool Intersects(const Rect& other) const { return !Intersection(other).IsEmpty(); }

  constexpr Rect Intersection(const Rect& other) const {
    const Rect common{std::max(Left, other.Left), std::max(Top, other.Top),
                      std::min(Right, other.Right), std::min(Bottom, other.Bottom)};
    return common.IsEmpty() ? Rect{} : common;
  }
  // An empty rectangle adds nothing, wherever it lies.
  constexpr Rect Union(const Rect& other) const {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
            std::max(Bottom, other.Bottom)};
  }
  constexpr Rect Translated(int dx, int dy) const {
    return {Left + dx, Top + dy, Right + dx, Bottom + dy};
  }
  constexpr Rect Grown(int margin) const {
    return {Left - margin, Top - margin, Right + margin, Bottom + margin};
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct RectF {
  constexpr RectF() = default;
  constexpr RectF(auto left, auto top, auto right, auto bottom)
      : Left(static_cast<float>(left)),
        Top(static_cast<float>(top)),
        Right(static_cast<float>(right)),
        Bottom(static_cast<float>(bottom)) {}
  // NOLINTNEXTLINE(google-explicit-constructor): whole pixels are a case of fractional ones.
  constexpr RectF(const Rect& rect) : RectF(rect.Left, rect.Top, rect.Right, rect.Bottom) {}

  constexpr float Width() const { return Right - Left; }
  constexpr float Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return !(Left < Right && Top < Bottom); }
  constexpr RectF Grown(float margin) const {
    return {Left - margin, Top - margin, Right + margin, Bottom + margin};
  }

  // The smallest rectangle of whole pixels that holds this one.
  Rect RoundOut() const;

  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;

  friend constexpr bool operator==(const RectF&, const RectF&) = default;
};

}  // namespace qorv::kit
