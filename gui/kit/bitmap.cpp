#include "gui/kit/bitmap.h"

#include <limits>

#include "gui/kit/pixel_spans.h"

namespace qorv::kit {

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  storage_ = std::move(other.storage_);
  pixels_ = std::exchange(other.pixels_, nullptr);
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  opaque_ = std::exchange(other.opaque_, false);
  return *this;
}

std::optional<Bitmap> Bitmap::Create(int64_t width, int64_t height) {
  constexpr int64_t kMaxPixels = std::numeric_limits<int32_t>::max();
  if (width <= 0 || height <= 0 || width > kMaxPixels / height) return std::nullopt;

  Bitmap bitmap;
  bitmap.storage_ = Buffer::Allocate(static_cast<size_t>(width * height) * sizeof(Pixel));
  if (!bitmap.storage_) return std::nullopt;
  bitmap.pixels_ = reinterpret_cast<Pixel*>(bitmap.storage_.data());
  bitmap.width_ = static_cast<int>(width);
  bitmap.height_ = static_cast<int>(height);
  return bitmap;
}

void Bitmap::Erase(const Rect& area, Color color) {
  const Rect inside = area.Intersection(Bounds());
  for (int y = inside.Top; y < inside.Bottom; ++y) {
    FillSpan(Row(y) + inside.Left, inside.Width(), Premultiply(color));
  }
}

void Bitmap::ConvertFromColors() {
  opaque_ = true;
  for (Pixel& pixel : Pixels()) {
    if (AlphaOf(pixel) == kOpaque) continue;
    pixel = Premultiply(pixel);
    opaque_ = false;
  }
}

}  // namespace qorv::kit
