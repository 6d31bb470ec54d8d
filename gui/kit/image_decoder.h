#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "gui/kit/bitmap.h"

namespace qorv::kit {

enum class ImageFormat { Bmp = 1, Jpeg = 4, Png = 5 };

// Image files can come from a USB stick, so what they may ask for is limited.
inline constexpr int64_t kMaxImageSide = 4096;
inline constexpr int64_t kMaxImagePixels = 2048 * 2048;

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;

  virtual ImageFormat GetFormat() const = 0;

  // Decodes a whole file, which is not trusted. Nothing when it is refused, damaged or too large.
  virtual std::optional<Bitmap> OnDecode(std::span<const uint8_t> file) = 0;

 protected:
  // A transparent bitmap; nothing when the size is beyond the limits or memory is short.
  static std::optional<Bitmap> CreateBitmap(int64_t width, int64_t height);
};

// The first of the kit's own decoders (PNG, BMP) that knows the file's signature, or null.
std::unique_ptr<ImageDecoder> CreateRegisteredDecoder(std::span<const uint8_t> file);

}  // namespace qorv::kit
