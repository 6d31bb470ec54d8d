#include "gui/kit/image_decoder.h"

#include "gui/kit/bmp_decoder.h"
#include "gui/kit/png_decoder.h"

namespace qorv::kit {

std::optional<Bitmap> ImageDecoder::CreateBitmap(int64_t width, int64_t height) {
  const auto isSide = [](int64_t length) { return length > 0 && length <= kMaxImageSide; };
  if (!isSide(width) || !isSide(height) || width * height > kMaxImagePixels) return std::nullopt;
  return Bitmap::Create(width, height);
}

std::unique_ptr<ImageDecoder> CreateRegisteredDecoder(std::span<const uint8_t> file) {
  if (PngDecoder::Recognizes(file)) return std::make_unique<PngDecoder>();
  if (BmpDecoder::Recognizes(file)) return std::make_unique<BmpDecoder>();
  return nullptr;
}

}  // namespace qorv::kit
