#pragma once

#include "gui/kit/image_decoder.h"

namespace qorv {

// Decodes baseline JFIF files; see JpegParseMarkers for exactly which.
class CJpegDecoder final : public kit::ImageDecoder {
 public:
  static bool HasSignature(std::span<const uint8_t> file);

  kit::ImageFormat GetFormat() const override { return kit::ImageFormat::Jpeg; }
  std::optional<kit::Bitmap> OnDecode(std::span<const uint8_t> file) override;
};

}  // namespace qorv
