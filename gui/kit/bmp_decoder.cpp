#include "gui/kit/bmp_decoder.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "platform/bmp_header.h"
#include "platform/byte_reader.h"

namespace qorv::kit {
namespace {

constexpr size_t kSmallestInfoSizeWithAlpha = 56;
constexpr size_t kRowAlignmentBits = 32;
constexpr unsigned kMaxPaletteDepth = 8;

struct ChannelMasks {
  uint32_t Red = 0;
  uint32_t Green = 0;
  uint32_t Blue = 0;
  uint32_t Alpha = 0;
};
constexpr ChannelMasks kFiveBitChannels{0x7C00, 0x03E0, 0x001F};
constexpr ChannelMasks kEightBitChannels{0xFF0000, 0x00FF00, 0x0000FF};

// How the bits of a row turn into colours.
struct PixelFormat {
  unsigned Depth = 0;
  ChannelMasks Masks;
  std::array<Color, 1 << kMaxPaletteDepth> Palette{};
};

void ReadPalette(ByteReader& in, const BmpHeader& header, PixelFormat& format) {
  const size_t capacity = size_t{1} << format.Depth;
  const size_t count = header.PaletteSize == 0 ? capacity : header.PaletteSize;
  if (count > capacity) return in.Fail();
  in.Seek(BmpHeader::kFileHeaderSize + header.InfoSize);
  format.Palette.fill(kBlack);
  for (size_t i = 0; i < count; ++i) format.Palette[i] = in.Le32() | kBlack;
}

// `in` stands behind the header, and fails for a format that is not supported.
PixelFormat ReadPixelFormat(ByteReader& in, const BmpHeader& header) {
  PixelFormat format;
  const unsigned depth = format.Depth = header.BitsPerPixel;
  const bool plain = header.Compression == BmpCompression::None;
  if (plain && (depth == 1 || depth == 4 || depth == 8)) {
    ReadPalette(in, header, format);
  } else if (plain && (depth == 16 || depth == 24 || depth == 32)) {
    format.Masks = depth == 16 ? kFiveBitChannels : kEightBitChannels;
  } else if (header.Compression == BmpCompression::BitFields && (depth == 16 || depth == 32)) {
    format.Masks = {in.Le32(), in.Le32(), in.Le32()};
    if (header.InfoSize >= kSmallestInfoSizeWithAlpha) format.Masks.Alpha = in.Le32();
  } else {
    in.Fail();
  }
  return format;
}

uint32_t ExtractChannel(uint32_t bits, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  return static_cast<uint32_t>(uint64_t{(bits & mask) >> shift} * kOpaque / (mask >> shift));
}

Color ReadColor(ByteSpan row, size_t x, const PixelFormat& format) {
  const size_t bit = x * format.Depth;
  if (format.Depth <= kMaxPaletteDepth) {
    const size_t shift = 8 - format.Depth - bit % 8;
    return format.Palette[(row[bit / 8] >> shift) & ((1U << format.Depth) - 1)];
  }
  const auto bits = static_cast<uint32_t>(ByteReader(row.subspan(bit / 8)).Le(format.Depth / 8));
  const ChannelMasks& masks = format.Masks;
  return Argb(masks.Alpha == 0 ? kOpaque : ExtractChannel(bits, masks.Alpha),
              ExtractChannel(bits, masks.Red), ExtractChannel(bits, masks.Green),
              ExtractChannel(bits, masks.Blue));
}

}  // namespace

bool BmpDecoder::Recognizes(std::span<const uint8_t> file) {
  return ByteReader(file).Le16() == BmpHeader::kSignature;
}

std::optional<Bitmap> BmpDecoder::OnDecode(std::span<const uint8_t> file) {
  ByteReader in(file);
  const auto header = in.Read<BmpHeader>();
  const PixelFormat format = ReadPixelFormat(in, header);
  in.Seek(header.PixelOffset);
  if (!in.Ok() || header.InfoSize < BmpHeader::kSmallestInfoSize) return std::nullopt;

  auto bitmap = CreateBitmap(header.Width, std::abs(int64_t{header.Height}));
  if (!bitmap) return std::nullopt;
  const size_t width = bitmap->Width();
  const size_t rowBytes = AlignUp(width * format.Depth, kRowAlignmentBits) / 8;
  for (int line = 0; line < bitmap->Height(); ++line) {
    const ByteSpan row = in.Bytes(rowBytes);
    if (!in.Ok()) return std::nullopt;
    Pixel* pixels = bitmap->Row(header.Height < 0 ? line : bitmap->Height() - 1 - line);
    for (size_t x = 0; x < width; ++x) pixels[x] = ReadColor(row, x, format);
  }
  bitmap->ConvertFromColors();
  return bitmap;
}

}  // namespace qorv::kit
