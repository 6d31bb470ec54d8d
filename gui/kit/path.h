#pragma once

#include <span>
#include <vector>

#include "gui/kit/geometry.h"

namespace qorv::kit {

// Outlines made of straight lines, filled by the non-zero winding rule.
class Path {
 public:
  struct Vertex {
    PointF Position;
    bool StartsOutline = false;
  };

  enum class Direction { Clockwise, CounterClockwise };

  void MoveTo(PointF point) { vertices_.push_back({point, true}); }
  void LineTo(PointF point) { vertices_.push_back({point, vertices_.empty()}); }
  // Draws the line back to where the outline began. Filling implies it.
  void Close();

  // A radius of 0 or less gives square corners. A counter-clockwise outline cuts a hole.
  void AddRoundRect(const RectF& rect, float radius, Direction direction = Direction::Clockwise);

  // Adds the area that a pen of this width covers along the points: butt ends, mitred corners.
  void AddStroke(std::span<const PointF> points, float width);

  std::span<const Vertex> Vertices() const { return vertices_; }

 private:
  void AddClockwisePolygon(std::span<const PointF> corners);

  std::vector<Vertex> vertices_;
};

}  // namespace qorv::kit
