#pragma once

#include "gui/kit/image_decoder.h"

namespace qorv::kit {

// Uncompressed files of 1, 4, 8, 16, 24 or 32 bits a pixel, stored bottom up or top down. They are
// opaque unless their header has a mask for alpha.
class BmpDecoder final : public ImageDecoder {
 public:
  static bool Recognizes(std::span<const uint8_t> file);

  ImageFormat GetFormat() const override { return ImageFormat::Bmp; }
  std::optional<Bitmap> OnDecode(std::span<const uint8_t> file) override;
};

}  // namespace qorv::kit
