#include "gui/kit/jpeg/jpeg_decoder.h"

#include <algorithm>

#include "gui/kit/jpeg/jpeg_scan.h"

namespace qorv {

bool CJpegDecoder::HasSignature(std::span<const uint8_t> file) {
  constexpr uint8_t kSignature[] = {0xFF, 0xD8, 0xFF};
  return file.size() >= sizeof kSignature &&
         std::ranges::equal(file.first(sizeof kSignature), kSignature);
}

std::optional<kit::Bitmap> CJpegDecoder::OnDecode(std::span<const uint8_t> file) {
  const auto jpeg = JpegParseMarkers(file);
  if (!jpeg) return std::nullopt;
  auto bitmap = CreateBitmap(jpeg->Width, jpeg->Height);
  if (!bitmap) return std::nullopt;
  JpegDecodeImage(*jpeg, bitmap->Pixels());
  bitmap->SetOpaque(true);
  return bitmap;
}

}  // namespace qorv
