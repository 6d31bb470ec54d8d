#include "gui/kit/rasterizer.h"

#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_p.h>

namespace qorv::kit {
namespace {

// A hard edge takes the pixels that are at least half covered. Moving the shape a little breaks the
// tie on an edge through the pixel centres, which would otherwise take the pixels on both sides.
constexpr uint8_t kHalfCovered = 0x80;
constexpr float kTieBreak = 1.0F / 64;

// Cutting an edge rounds it, so a shape that was cut to a dirty rectangle would not quite match the
// rest of itself. Only what lies far outside is cut.
constexpr Rect kUncutSpace{-1024, -1024, 4096, 4096};

// Kept from one shape to the next, as their first use allocates their working memory.
struct Workspace {
  agg::rasterizer_scanline_aa<> Rasterizer;
  agg::scanline_p8 Scanline;
};

Workspace& GetWorkspace() {
  static Workspace& workspace = *new Workspace;
  return workspace;
}

void AddOutline(agg::rasterizer_scanline_aa<>& rasterizer, const Shape& shape) {
  const float shift = shape.Edges == Edges::Hard ? kTieBreak : 0;
  for (const Path::Vertex& vertex : shape.Outline.Vertices()) {
    const PointF point = shape.Transform.Map(vertex.Position);
    rasterizer.add_vertex(LimitCoordinate(point.X) + shift, LimitCoordinate(point.Y) + shift,
                          vertex.StartsOutline ? agg::path_cmd_move_to : agg::path_cmd_line_to);
  }
}

// Calls `emit(x, y, count, coverage)` for the runs of equal coverage inside the area.
template <class Emit>
void Sweep(const Shape& shape, const Rect& area, Emit emit) {
  auto& [rasterizer, scanline] = GetWorkspace();
  const Rect box = area.Union(kUncutSpace);
  rasterizer.clip_box(box.Left, box.Top, box.Right, box.Bottom);
  AddOutline(rasterizer, shape);
  if (!rasterizer.rewind_scanlines()) return;

  const auto emitRun = [&](int x, int count, uint8_t coverage) {
    if (shape.Edges == Edges::Hard) coverage = coverage >= kHalfCovered ? kOpaque : 0;
    const Rect run = Rect::FromSize(x, scanline.y(), count, 1).Intersection(area);
    if (coverage != 0 && !run.IsEmpty()) emit(run.Left, run.Top, run.Width(), coverage);
  };
  scanline.reset(rasterizer.min_x(), rasterizer.max_x());
  while (rasterizer.sweep_scanline(scanline)) {
    for (const auto& span : std::span(scanline.begin(), scanline.num_spans())) {
      // A negative length marks a run with one coverage.
      if (span.len < 0) emitRun(span.x, -span.len, span.covers[0]);
      for (int i = 0; i < span.len; ++i) emitRun(span.x + i, 1, span.covers[i]);
    }
  }
}

}  // namespace

Rect Shape::Bounds() const {
  if (Outline.Vertices().empty()) return {};
  const PointF first = Outline.Vertices().front().Position;
  RectF box(first.X, first.Y, first.X, first.Y);
  for (const auto& [point, startsOutline] : Outline.Vertices()) {
    box = {std::min(box.Left, point.X), std::min(box.Top, point.Y), std::max(box.Right, point.X),
           std::max(box.Bottom, point.Y)};
  }
  return Transform.Map(box).RoundOut();
}

void Shape::Fill(Blitter& blitter, Pixel pixel) const {
  Sweep(*this, blitter.Area(), [&](int x, int y, int count, uint8_t coverage) {
    blitter.Fill(x, y, count, ScalePixel(pixel, coverage));
  });
}

Mask Shape::ToMask(const Rect& area) const {
  Mask mask(area);
  if (mask.Bounds().IsEmpty()) return mask;
  Sweep(*this, area, [&](int x, int y, int count, uint8_t coverage) {
    std::fill_n(mask.At(x, y), count, coverage);
  });
  return mask;
}

}  // namespace qorv::kit
