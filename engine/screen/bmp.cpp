#include <algorithm>
#include <climits>

#include "engine/screen/pixel_image.h"
#include "platform/bmp_header.h"
#include "platform/byte_reader.h"

namespace qorv {
namespace {

constexpr size_t kRowAlignment = 4;
constexpr int64_t kPixelLimit = 0x40000000;
constexpr uint16_t kTrueColorBits = 24;
constexpr efi::BltPixel kColorMask = 0xFFFFFF;

using Palette = std::array<efi::BltPixel, 1 << CHAR_BIT>;

size_t RowSize(size_t width, size_t bitsPerPixel) {
  return AlignUp((width * bitsPerPixel + CHAR_BIT - 1) / CHAR_BIT, kRowAlignment);
}

// Only rows that are stored bottom first.
bool IsSupported(const BmpHeader& header) {
  constexpr uint16_t kDepths[] = {1, 4, 8, 24, 32};
  return header.Signature == BmpHeader::kSignature && header.Compression == BmpCompression::None &&
         header.Width > 0 && header.Height > 0 &&
         int64_t{header.Width} * header.Height < kPixelLimit &&
         header.PixelOffset >= sizeof header &&
         std::ranges::count(kDepths, uint16_t{header.BitsPerPixel}) != 0;
}

void ConvertIndexedRow(ByteSpan row, size_t bits, const Palette& palette,
                       std::span<efi::BltPixel> pixels) {
  for (size_t x = 0; x < pixels.size(); ++x) {
    const size_t shift = CHAR_BIT - bits - x * bits % CHAR_BIT;
    pixels[x] = palette[row[x * bits / CHAR_BIT] >> shift & ((1U << bits) - 1)] & kColorMask;
  }
}

void ConvertTrueColorRow(ByteSpan row, size_t bits, std::span<efi::BltPixel> pixels) {
  const uint8_t* source = row.data();
  for (efi::BltPixel& pixel : pixels) {
    pixel = static_cast<efi::BltPixel>(source[0] | source[1] << 8 | source[2] << 16);
    source += bits / CHAR_BIT;
  }
}

Buffer BlankBmp(Resolution size, uint16_t bitsPerPixel, size_t minimumSize) {
  const size_t imageSize = RowSize(size.Width, bitsPerPixel) * size.Height;
  const BmpHeader header{
      .Signature = BmpHeader::kSignature,
      .FileSize = static_cast<uint32_t>(sizeof(BmpHeader) + imageSize),
      .PixelOffset = sizeof(BmpHeader),
      .InfoSize = BmpHeader::kSmallestInfoSize,
      .Width = static_cast<int32_t>(size.Width),
      .Height = static_cast<int32_t>(size.Height),
      .Planes = 1,
      .BitsPerPixel = bitsPerPixel,
      .ImageSize = static_cast<uint32_t>(imageSize),
  };
  Buffer bmp = Buffer::Allocate(std::max(sizeof header + imageSize, minimumSize));
  CopyBytes(bmp, BytesOf(header));
  return bmp;
}

}  // namespace

Status ConvertBmpToBlt(ByteSpan bmp, PixelImage& image) {
  ByteReader in(bmp);
  const auto header = in.Read<BmpHeader>();
  if (!in.Ok() || !IsSupported(header)) return Status::Unsupported;

  const size_t width = header.Width;
  const size_t height = header.Height;

  // Colours that the file leaves out are black.
  Palette palette{};
  CopyBytes(MutableBytesOf(palette), in.Bytes(header.PixelOffset - sizeof header));
  const size_t rowSize = RowSize(width, header.BitsPerPixel);
  const ByteSpan rows = in.Bytes(rowSize * height);
  if (!in.Ok()) return Status::Unsupported;

  image = PixelImage({width, height});
  if (!image) return Status::OutOfResources;
  for (size_t y = 0; y < height; ++y) {
    const ByteSpan row = rows.subspan(y * rowSize, rowSize);
    const std::span pixels(image.Row(height - 1 - y), width);
    if (header.BitsPerPixel < kTrueColorBits) {
      ConvertIndexedRow(row, header.BitsPerPixel, palette, pixels);
    } else {
      ConvertTrueColorRow(row, header.BitsPerPixel, pixels);
    }
  }
  return Status::Success;
}

Buffer EncodeBmp(const PixelImage& image, size_t minimumSize) {
  const auto [width, height] = image.Size();
  const size_t rowSize = RowSize(width, kTrueColorBits);
  Buffer bmp = BlankBmp(image.Size(), kTrueColorBits, minimumSize);
  if (!bmp) return bmp;

  for (size_t y = 0; y < height; ++y) {
    uint8_t* target = bmp.data() + sizeof(BmpHeader) + y * rowSize;
    for (const efi::BltPixel pixel : std::span(image.Row(height - 1 - y), width)) {
      *target++ = static_cast<uint8_t>(pixel);
      *target++ = static_cast<uint8_t>(pixel >> 8);
      *target++ = static_cast<uint8_t>(pixel >> 16);
    }
  }
  return bmp;
}

Buffer EncodeBmp32(std::span<const efi::BltPixel> pixels, size_t width) {
  const size_t height = pixels.size() / width;
  Buffer bmp = BlankBmp({static_cast<uint32_t>(width), static_cast<uint32_t>(height)},
                        sizeof(efi::BltPixel) * CHAR_BIT, 0);
  for (size_t y = 0; bmp && y < height; ++y) {
    const ByteSpan row = BytesOfRange(pixels.subspan((height - 1 - y) * width, width));
    CopyBytes(bmp.Span().subspan(sizeof(BmpHeader) + y * row.size()), row);
  }
  return bmp;
}

}  // namespace qorv
