#include "gui/kit/canvas.h"

#include "gui/kit/blitter.h"
#include "gui/kit/rasterizer.h"
#include "platform/assert.h"

namespace qorv::kit {

Canvas::Canvas(Bitmap& target) : target_(&target) { state_.Clip = target.Bounds(); }

Canvas::Canvas(int width, int height, std::function<Bitmap*()> provideTarget)
    : provideTarget_(std::move(provideTarget)) {
  state_.Clip = {0, 0, width, height};
}

void Canvas::Save() { saved_.push_back(state_); }

void Canvas::Restore() {
  QORV_ASSERT(!saved_.empty());
  state_ = std::move(saved_.back());
  saved_.pop_back();
}

void Canvas::Translate(float dx, float dy) {
  state_.Transform = state_.Transform * Matrix::Translation(dx, dy);
}

void Canvas::Scale(float sx, float sy) {
  state_.Transform = state_.Transform * Matrix::Scaling(sx, sy);
}

void Canvas::Rotate(float degrees, PointF pivot) {
  state_.Transform = state_.Transform * Matrix::Rotation(degrees, pivot);
}

void Canvas::ClipRect(const RectF& rect) {
  if (rect.IsEmpty()) {
    state_.Clip = {};
  } else if (state_.Transform.KeepsAxes()) {
    state_.Clip = state_.Clip.Intersection(state_.Transform.Map(rect).RoundOut());
  } else {
    Path outline;
    outline.AddRoundRect(rect, 0);
    ClipPath(outline);
  }
}

void Canvas::ClipPath(const Path& path) {
  const Shape shape{path, state_.Transform, Edges::Smooth};
  const auto clip = MakeRef<ClipMask>();
  clip->Coverage = shape.ToMask(state_.Clip.Intersection(shape.Bounds()));
  state_.Clip = clip->Coverage.Bounds();
  if (state_.Shape) {
    for (int y = state_.Clip.Top; y < state_.Clip.Bottom; ++y) {
      for (int x = state_.Clip.Left; x < state_.Clip.Right; ++x) {
        uint8_t& coverage = *clip->Coverage.At(x, y);
        coverage = ScalePixel(coverage, *state_.Shape->Coverage.At(x, y));
      }
    }
  }
  state_.Shape = clip;
}

bool Canvas::MayShow(const RectF& rect) const {
  return state_.Transform.Map(rect).RoundOut().Intersects(state_.Clip);
}

std::optional<Blitter> Canvas::BeginDrawing(const Rect& area) {
  if (!area.Intersects(state_.Clip)) return std::nullopt;
  if (provideTarget_) target_ = std::exchange(provideTarget_, nullptr)();
  if (!target_) return std::nullopt;
  const Rect visible = area.Intersection(state_.Clip).Intersection(target_->Bounds());
  drawn_ = drawn_.Union(visible);
  return Blitter(*target_, visible, state_.Shape ? &state_.Shape->Coverage : nullptr);
}

}  // namespace qorv::kit
