#include <array>
#include <cmath>

#include "gui/kit/blitter.h"
#include "gui/kit/canvas.h"
#include "gui/kit/rasterizer.h"

namespace qorv::kit {
namespace {

// A hard outline that ran through the pixel centres would lose its corners.
RectF SnapToPixels(const RectF& rect) {
  const auto snap = [](float value) { return std::floor(value + 0.5F); };
  return {snap(rect.Left), snap(rect.Top), snap(rect.Right), snap(rect.Bottom)};
}

}  // namespace

void Canvas::DrawColor(Color color) {
  if (AlphaOf(color) == 0) return;
  std::optional<Blitter> blitter = BeginDrawing(state_.Clip);
  if (!blitter) return;
  const Rect& area = blitter->Area();
  for (int y = area.Top; y < area.Bottom; ++y) {
    blitter->Fill(area.Left, y, area.Width(), Premultiply(color));
  }
}

void Canvas::DrawRoundRect(const RectF& rect, float radius, const Paint& paint) {
  if (AlphaOf(paint.Color) == 0 || rect.IsEmpty()) return;
  Path outline;
  if (paint.Style == PaintStyle::Fill) {
    outline.AddRoundRect(rect, radius);
  } else {
    const float halfWidth = StrokeWidthOf(paint) / 2;
    const auto edge = [&](float offset) {
      return paint.AntiAlias ? rect.Grown(offset) : SnapToPixels(rect.Grown(offset));
    };
    outline.AddRoundRect(edge(halfWidth), radius > 0 ? radius + halfWidth : 0);
    outline.AddRoundRect(edge(-halfWidth), radius - halfWidth, Path::Direction::CounterClockwise);
  }
  FillPath(outline, paint);
}

void Canvas::DrawLine(PointF from, PointF to, const Paint& paint) {
  DrawPolyline(std::array{from, to}, paint);
}

void Canvas::DrawPolyline(std::span<const PointF> points, const Paint& paint) {
  Path outline;
  outline.AddStroke(points, StrokeWidthOf(paint));
  FillPath(outline, paint);
}

void Canvas::FillPath(const Path& path, const Paint& paint) {
  if (AlphaOf(paint.Color) == 0) return;
  const Shape shape{path, state_.Transform, paint.AntiAlias ? Edges::Smooth : Edges::Hard};
  if (paint.Blur.Radius > 0) {
    const Rect reach = state_.Clip.Grown(paint.Blur.Radius);
    FillMask(shape.ToMask(shape.Bounds().Intersection(reach)).Blurred(paint.Blur), {}, paint);
  } else if (std::optional<Blitter> blitter = BeginDrawing(shape.Bounds())) {
    shape.Fill(*blitter, Premultiply(paint.Color));
  }
}

void Canvas::FillMask(const Mask& mask, Point offset, const Paint& paint) {
  std::optional<Blitter> blitter = BeginDrawing(mask.Bounds().Translated(offset.X, offset.Y));
  if (!blitter) return;
  const Rect& area = blitter->Area();
  const Pixel pixel = Premultiply(paint.Color);
  for (int y = area.Top; y < area.Bottom; ++y) {
    blitter->FillCovered(area.Left, y, area.Width(), pixel,
                         mask.At(area.Left - offset.X, y - offset.Y));
  }
}

float Canvas::StrokeWidthOf(const Paint& paint) const {
  if (paint.StrokeWidth > 0) return paint.StrokeWidth;
  const Matrix& map = state_.Transform;
  return 1 / std::sqrt(std::fabs(map.Xx * map.Yy - map.Xy * map.Yx));
}

}  // namespace qorv::kit
