#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "gui/kit/bitmap.h"
#include "gui/kit/mask.h"
#include "gui/kit/matrix.h"
#include "gui/kit/paint.h"
#include "gui/kit/path.h"
#include "platform/ref.h"

namespace qorv::kit {

class Blitter;

// Draws into a bitmap, blending over what is there, through a transform and a clip.
class Canvas {
 public:
  // The bitmap must outlive the canvas.
  explicit Canvas(Bitmap& target);

  // A canvas that asks for its bitmap, of the given size, only when something first leaves a mark,
  // so that painting nothing costs no memory. A null answer drops all drawing.
  Canvas(int width, int height, std::function<Bitmap*()> provideTarget);

  // Saves and restores the transform and the clip.
  void Save();
  void Restore();

  // Each applies before the transform in force. Angles grow clockwise.
  void Translate(float dx, float dy);
  void Scale(float sx, float sy);
  void Rotate(float degrees, PointF pivot);

  // Each intersects with the clip in force.
  void ClipRect(const RectF& rect);
  void ClipPath(const Path& path);

  // False when nothing drawn inside the rectangle could show.
  bool MayShow(const RectF& rect) const;

  // Fills the whole clip.
  void DrawColor(Color color);

  // Filled or outlined, by the paint's style.
  void DrawRect(const RectF& rect, const Paint& paint) { DrawRoundRect(rect, 0, paint); }
  void DrawRoundRect(const RectF& rect, float radius, const Paint& paint);

  // Always stroked, with butt ends.
  void DrawLine(PointF from, PointF to, const Paint& paint);
  void DrawPolyline(std::span<const PointF> points, const Paint& paint);

  // Always filled.
  void FillPath(const Path& path, const Paint& paint);

  // At its own size.
  void DrawBitmap(const Bitmap& bitmap, PointF topLeft, const Paint& paint = {});
  // Stretches a part of the bitmap over `destination`, with bilinear filtering.
  void DrawBitmapRect(const Bitmap& bitmap, const Rect& source, const RectF& destination,
                      const Paint& paint = {});

  // One line of text; `origin` is on the baseline, at the side that the paint's alignment names.
  void DrawText(std::u16string_view text, PointF origin, const Paint& paint);

  // No pixel outside this rectangle of the bitmap has been touched.
  const Rect& DrawnBounds() const { return drawn_; }
  // Whether text was left out because memory was short.
  bool HasLostGlyphs() const { return lostGlyphs_; }

 private:
  struct ClipMask : RefCounted {
    Mask Coverage;
  };

  struct State {
    Matrix Transform;
    Rect Clip;
    Ref<ClipMask> Shape;  // Null while the clip is just the rectangle.
  };

  // A blitter for the visible part of `area`; nothing when there is none.
  std::optional<Blitter> BeginDrawing(const Rect& area);
  float StrokeWidthOf(const Paint& paint) const;
  void FillMask(const Mask& mask, Point offset, const Paint& paint);
  void DrawGlyph(Typeface& typeface, char32_t codePoint, PointF origin, const Paint& paint);

  Bitmap* target_ = nullptr;
  std::function<Bitmap*()> provideTarget_;
  State state_;
  std::vector<State> saved_;
  Rect drawn_;
  bool lostGlyphs_ = false;
};

}  // namespace qorv::kit
