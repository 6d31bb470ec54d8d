#pragma once

#include "engine/screen/graphics_screen.h"
#include "platform/bytes.h"
#include "platform/pool.h"

namespace qorv {

// 32-bit pixels, top row first. It is false when it has none.
class PixelImage {
 public:
  PixelImage() = default;
  // Black; false when memory runs out or the size is empty.
  explicit PixelImage(Resolution size);

  explicit operator bool() const { return static_cast<bool>(pixels_); }
  Resolution Size() const { return size_; }
  efi::BltPixel* Row(size_t y) const { return pixels_.get() + y * size_.Width; }

 private:
  Resolution size_;
  PoolPtr<efi::BltPixel> pixels_;
};

// Reads an uncompressed BMP of 1, 4, 8, 24 or 32 bits a pixel. Unsupported for anything else, and
// for a file that is shorter than its header says.
Status ConvertBmpToBlt(ByteSpan bmp, PixelImage& image);
// A 24-bit BMP, in a zero-filled block of at least `minimumSize` bytes.
Buffer EncodeBmp(const PixelImage& image, size_t minimumSize);
// A 32-bit BMP of the pixels as they are, which come top row first.
Buffer EncodeBmp32(std::span<const efi::BltPixel> pixels, size_t width);

PixelImage ResizeImageBilinear(const PixelImage& source, Resolution size);

// False without a display, or when the screen cannot be read.
PixelImage ReadScreenPixels(const PixelRect& area);
PixelImage ReadWholeScreen();
// Puts the image at the top left of the screen.
void WriteWholeScreen(const PixelImage& image);

}  // namespace qorv
