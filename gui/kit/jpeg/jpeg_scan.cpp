#include "gui/kit/jpeg/jpeg_scan.h"

#include <algorithm>

#include "gui/kit/jpeg/jpeg_transform.h"
#include "platform/byte_reader.h"

namespace qorv {
namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr int kLevelShift = 128;
constexpr uint8_t kEndOfBlock = 0;

constexpr std::array<uint8_t, kJpegBlockSize> kNaturalIndexOfZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

int16_t Saturate(int value) {
  return static_cast<int16_t>(std::clamp(value, INT16_MIN, INT16_MAX));
}

// Reads the entropy-coded data. After a failure it gives zeros and Ok() stays false.
class EntropyReader {
 public:
  struct Coded {
    uint8_t Symbol = 0;
    int Value = 0;
  };

  explicit EntropyReader(std::span<const uint8_t> scan) : in_(scan) {}

  bool Ok() const { return in_.Ok() && !badCode_; }

  Coded JpegDecodeHuffmanSymbol(const JpegHuffmanTable& table) {
    // In a canonical code, the codes of one length count up from twice the end of the shorter ones.
    size_t rank = 0;
    size_t shorterCodes = 0;
    for (const uint8_t count : table.Counts) {
      rank = rank * 2 + JpegGetBit();
      if (rank < count) {
        const uint8_t symbol = table.Symbols[shorterCodes + rank];
        return {symbol, ReadSigned(symbol & kSizeMask)};
      }
      rank -= count;
      shorterCodes += count;
    }
    badCode_ = true;
    return {};
  }

 private:
  static constexpr uint8_t kSizeMask = 0x0F;
  static constexpr uint8_t kEscape = 0xFF;

  unsigned JpegGetBit() {
    if (bitsLeft_ == 0) {
      byte_ = in_.U8();
      if (byte_ == kEscape && in_.U8() != 0) byte_ = in_.U8();  // Steps over a marker.
      bitsLeft_ = 8;
    }
    return (byte_ >> --bitsLeft_) & 1U;
  }

  int ReadSigned(int size) {
    if (size == 0) return 0;
    int value = 0;
    for (int i = 0; i < size; ++i) value = value * 2 + static_cast<int>(JpegGetBit());
    return value < 1 << (size - 1) ? value - (1 << size) + 1 : value;
  }

  ByteReader in_;
  uint8_t byte_ = 0;
  int bitsLeft_ = 0;
  bool badCode_ = false;
};

class ScanDecoder {
 public:
  ScanDecoder(const JpegFile& file, std::span<uint32_t> pixels)
      : file_(file),
        pixels_(pixels),
        in_(file.Scan),
        lumaBlocksAcross_(file.Sampling == JpegSampling::QuarterChroma ? 2 : 1) {}

  void JpegDecodeScan() {
    const int side = lumaBlocksAcross_ * kJpegBlockSide;
    for (int y = 0; y < file_.Height; y += side) {
      for (int x = 0; x < file_.Width; x += side) {
        if (!JpegDecodeMcu()) return;
        JpegStoreBlock(x, y, side);
      }
    }
  }

 private:
  bool JpegDecodeMcu() {
    for (int i = 0; i < lumaBlocksAcross_ * lumaBlocksAcross_; ++i) {
      if (!JpegDecodeBlock(file_.Luma, lumaPredictor_, luma_[i])) return false;
    }
    return JpegDecodeBlock(file_.Chroma, bluePredictor_, blue_) &&
           JpegDecodeBlock(file_.Chroma, redPredictor_, red_);
  }

  bool JpegDecodeBlock(const JpegComponentTables& tables, int16_t& predictor, JpegBlock& block) {
    block.fill(0);
    predictor = Saturate(predictor + in_.JpegDecodeHuffmanSymbol(tables.Dc).Value);
    block[0] = Saturate(predictor * tables.Quantisation[0]);
    for (int k = 1; k < kJpegBlockSize; ++k) {
      const auto [symbol, value] = in_.JpegDecodeHuffmanSymbol(tables.Ac);
      if (symbol == kEndOfBlock) break;
      k += symbol >> 4;  // The run of zeros before this coefficient.
      if (k >= kJpegBlockSize) return false;
      block[kNaturalIndexOfZigzag[k]] = Saturate(value * tables.Quantisation[k]);
    }
    JpegInverseDct(block);
    return in_.Ok();
  }

  // The whole unit at once, as far as it lies inside the picture.
  void JpegStoreBlock(int left, int top, int side) {
    const int rows = std::min(side, file_.Height - top);
    const int columns = std::min(side, file_.Width - left);
    for (int y = 0; y < rows; ++y) {
      const auto row = pixels_.subspan(static_cast<size_t>(top + y) * file_.Width + left, columns);
      for (int x = 0; x < columns; ++x) row[x] = PixelAt(x, y);
    }
  }

  uint32_t PixelAt(int x, int y) const {
    const JpegBlock& block = luma_[y / kJpegBlockSide * lumaBlocksAcross_ + x / kJpegBlockSide];
    const int luma = block[y % kJpegBlockSide * kJpegBlockSide + x % kJpegBlockSide];
    const int chroma = y / lumaBlocksAcross_ * kJpegBlockSide + x / lumaBlocksAcross_;
    return JpegYCbCrToRgb(luma + kLevelShift, blue_[chroma], red_[chroma]);
  }

  const JpegFile& file_;
  std::span<uint32_t> pixels_;
  EntropyReader in_;
  int lumaBlocksAcross_;
  std::array<JpegBlock, 4> luma_{};
  JpegBlock blue_{};
  JpegBlock red_{};
  int16_t lumaPredictor_ = 0;
  int16_t bluePredictor_ = 0;
  int16_t redPredictor_ = 0;
};

}  // namespace

void JpegDecodeImage(const JpegFile& file, std::span<uint32_t> pixels) {
  std::ranges::fill(pixels, kBlack);
  if (file.Sampling != JpegSampling::Unsupported) ScanDecoder(file, pixels).JpegDecodeScan();
}

}  // namespace qorv
