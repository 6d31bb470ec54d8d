#include <array>

#include "gui/kit/bitmap_sampler.h"
#include "gui/kit/blitter.h"
#include "gui/kit/canvas.h"

namespace qorv::kit {
namespace {

constexpr int kBatchPixels = 256;

Pixel ApplyColorMatrix(const ColorMatrix& matrix, Pixel pixel) {
  constexpr size_t kColumns = 5;
  constexpr float kFull = kOpaque;
  const float alpha = AlphaOf(pixel);
  const float unmultiply = alpha > 0 ? kFull / alpha : 0;
  const std::array<float, kColumns> input = {RedOf(pixel) * unmultiply, GreenOf(pixel) * unmultiply,
                                             BlueOf(pixel) * unmultiply, alpha, 1};
  const auto row = [&](size_t index) {
    float sum = 0.5;
    for (size_t i = 0; i < kColumns; ++i) sum += matrix[index * kColumns + i] * input[i];
    return static_cast<uint32_t>(sum > 0 ? std::min(sum, kFull) : 0);
  };
  return Premultiply(Argb(row(3), row(0), row(1), row(2)));
}

// The bitmap's pixels fall exactly on the canvas's, moved by the offset.
void DrawAligned(Blitter& blitter, const Bitmap& bitmap, Point offset, uint8_t alpha) {
  const Rect& area = blitter.Area();
  for (int y = area.Top; y < area.Bottom; ++y) {
    const Pixel* source = bitmap.Row(y - offset.Y) + (area.Left - offset.X);
    if (bitmap.IsOpaque() && alpha == kOpaque) {
      blitter.Copy(area.Left, y, area.Width(), source);
    } else {
      blitter.Blend(area.Left, y, area.Width(), source, alpha);
    }
  }
}

void DrawSampled(Blitter& blitter, const BitmapSampler& sampler, const Paint& paint) {
  const Rect& area = blitter.Area();
  std::array<Pixel, kBatchPixels> storage;
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; x += kBatchPixels) {
      const int count = std::min(kBatchPixels, area.Right - x);
      const std::span batch(storage.data(), count);
      sampler.SampleRow(x, y, batch);
      if (paint.ColorFilter) {
        for (Pixel& pixel : batch) pixel = ApplyColorMatrix(*paint.ColorFilter, pixel);
      }
      blitter.Blend(x, y, count, batch.data(), AlphaOf(paint.Color));
    }
  }
}

}  // namespace

void Canvas::DrawBitmap(const Bitmap& bitmap, PointF topLeft, const Paint& paint) {
  const RectF place(topLeft.X, topLeft.Y, topLeft.X + bitmap.Width(), topLeft.Y + bitmap.Height());
  DrawBitmapRect(bitmap, bitmap.Bounds(), place, paint);
}

void Canvas::DrawBitmapRect(const Bitmap& bitmap, const Rect& source, const RectF& destination,
                            const Paint& paint) {
  const Rect pixels = source.Intersection(bitmap.Bounds());
  if (pixels.IsEmpty() || destination.IsEmpty() || AlphaOf(paint.Color) == 0) return;

  const Matrix map = state_.Transform * Matrix::Translation(destination.Left, destination.Top) *
                     Matrix::Scaling(destination.Width() / source.Width(),
                                     destination.Height() / source.Height()) *
                     Matrix::Translation(-source.Left, -source.Top);
  const std::optional<Matrix> inverse = map.Inverse();
  if (!inverse) return;

  const RectF outline = map.Map(RectF(pixels));
  if (!map.KeepsAxes()) {
    // The soft edge reaches half a pixel further.
    std::optional<Blitter> blitter = BeginDrawing(outline.Grown(1).RoundOut());
    if (blitter) DrawSampled(*blitter, {bitmap, pixels, *inverse, Border::Transparent}, paint);
    return;
  }

  // The pixels whose centres lie inside the outline.
  const Rect area = outline.Grown(-0.5F).RoundOut();
  std::optional<Blitter> blitter = BeginDrawing(area);
  if (!blitter) return;
  const Point offset{area.Left - pixels.Left, area.Top - pixels.Top};
  if (map.IsTranslation() && RectF(area) == outline && !paint.ColorFilter &&
      pixels.Translated(offset.X, offset.Y) == area) {
    DrawAligned(*blitter, bitmap, offset, AlphaOf(paint.Color));
  } else {
    DrawSampled(*blitter, {bitmap, pixels, *inverse, Border::Repeat}, paint);
  }
}

}  // namespace qorv::kit
