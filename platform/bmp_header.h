// How a BMP file begins. The POST screen and the GUI accept different forms of what follows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qorv {

enum class BmpCompression : uint32_t { None = 0, BitFields = 3 };

struct [[gnu::packed]] BmpHeader {
  static constexpr uint16_t kSignature = 'B' | 'M' << 8;
  static constexpr size_t kFileHeaderSize = 14;
  static constexpr uint32_t kSmallestInfoSize = 40;

  uint16_t Signature;
  uint32_t FileSize;
  uint32_t Reserved;
  uint32_t PixelOffset;
  uint32_t InfoSize;
  int32_t Width;
  int32_t Height;  // Negative when the top row comes first.
  uint16_t Planes;
  uint16_t BitsPerPixel;
  BmpCompression Compression;
  uint32_t ImageSize;
  uint32_t PixelsPerMeterX;
  uint32_t PixelsPerMeterY;
  uint32_t PaletteSize;
  uint32_t ImportantColors;
};
static_assert(sizeof(BmpHeader) == BmpHeader::kFileHeaderSize + BmpHeader::kSmallestInfoSize);

}  // namespace qorv
