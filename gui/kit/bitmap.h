#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "gui/kit/color.h"
#include "gui/kit/geometry.h"
#include "platform/pool.h"

namespace qorv::kit {

// Owns a picture of premultiplied 32-bit pixels; rows are packed, top row first.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }
  Bitmap& operator=(Bitmap&& other) noexcept;

  // A transparent bitmap. Nothing when a side is not positive, there would be 2^31 pixels or more,
  // or memory is short.
  static std::optional<Bitmap> Create(int64_t width, int64_t height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }
  bool IsEmpty() const { return width_ == 0; }
  size_t RowBytes() const { return static_cast<size_t>(width_) * sizeof(Pixel); }
  size_t ByteCount() const { return RowBytes() * static_cast<size_t>(height_); }

  std::span<Pixel> Pixels() { return {Row(0), ByteCount() / sizeof(Pixel)}; }
  std::span<const Pixel> Pixels() const { return {Row(0), ByteCount() / sizeof(Pixel)}; }
  Pixel* Row(int y) { return pixels_ + static_cast<ptrdiff_t>(y) * width_; }
  const Pixel* Row(int y) const { return pixels_ + static_cast<ptrdiff_t>(y) * width_; }

  // A promise that every pixel is opaque: the bitmap is then copied instead of blended, and what
  // it hides is not drawn.
  bool IsOpaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }

  // Replaces the pixels, without blending.
  void Erase(Color color) { Erase(Bounds(), color); }
  void Erase(const Rect& area, Color color);

  // For pixels that were filled in as `Color`s: premultiplies them and finds out whether all are
  // opaque.
  void ConvertFromColors();

 private:
  Buffer storage_;
  Pixel* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;
};

}  // namespace qorv::kit
