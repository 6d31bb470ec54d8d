#pragma once

#include "gui/kit/image_decoder.h"

namespace qorv::kit {

// Every colour type, depth and interlacing. Gamma and colour profiles are ignored.
class PngDecoder final : public ImageDecoder {
 public:
  static bool Recognizes(std::span<const uint8_t> file);

  ImageFormat GetFormat() const override { return ImageFormat::Png; }
  std::optional<Bitmap> OnDecode(std::span<const uint8_t> file) override;
};

}  // namespace qorv::kit
