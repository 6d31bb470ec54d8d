#include "gui/kit/jpeg/jpeg_transform.h"

#include <algorithm>

namespace qorv {
namespace {

constexpr int kFractionBits = 14;

// The factors of the recursive inverse DCT: cos(pi / 4), then 1 / (2 cos(n pi / 16)).
constexpr int kCosQuarterPi = 11585;
constexpr int kHalfSecant1 = 8352;
constexpr int kHalfSecant2 = 8867;
constexpr int kHalfSecant3 = 9852;
constexpr int kHalfSecant5 = 14745;
constexpr int kHalfSecant6 = 21407;
constexpr int kHalfSecant7 = 41990;

constexpr int kRedFromCr = 23400;
constexpr int kGreenFromCb = 5638;
constexpr int kGreenFromCr = 11700;
constexpr int kBlueFromCb = 28190;
constexpr uint32_t kOpaque = 0xFF000000;

// The product is taken in 64 bits because a damaged file's coefficients can be of any size.
int Scale(int value, int factor) {
  return static_cast<int>((int64_t{value} * factor) >> kFractionBits);
}

// The four-point transform that both halves of the eight-point one come down to. The caller has
// already weighted `first`.
std::array<int, 4> InverseDct4(int first, int second, int third, int fourth) {
  const int middle = Scale(third, kCosQuarterPi);
  const int odd = Scale(second + fourth, kCosQuarterPi);
  const int outer = Scale(second + odd, kHalfSecant2);
  const int inner = Scale(second - odd, kHalfSecant6);
  return {first + middle + outer, first - middle + inner, first - middle - inner,
          first + middle - outer};
}

void JpegIdct1D(JpegBlock& block, int start, int stride) {
  const auto x = [&](int index) -> int16_t& { return block[start + index * stride]; };
  constexpr int kOddFactors[] = {kHalfSecant1, kHalfSecant3, kHalfSecant5, kHalfSecant7};

  const auto even = InverseDct4(Scale(x(0), kCosQuarterPi), x(2), x(4), x(6));
  const auto odd = InverseDct4(x(1), x(1) + x(3), x(3) + x(5), x(5) + x(7));
  for (int i = 0; i < kJpegBlockSide / 2; ++i) {
    const int term = Scale(odd[i], kOddFactors[i]);
    x(i) = static_cast<int16_t>((even[i] + term) >> 1);
    x(kJpegBlockSide - 1 - i) = static_cast<int16_t>((even[i] - term) >> 1);
  }
}

uint32_t ToChannel(int fixedPoint) { return std::clamp(fixedPoint >> kFractionBits, 0, UINT8_MAX); }

}  // namespace

void JpegInverseDct(JpegBlock& block) {
  for (int row = 0; row < kJpegBlockSide; ++row) JpegIdct1D(block, row * kJpegBlockSide, 1);
  for (int column = 0; column < kJpegBlockSide; ++column) JpegIdct1D(block, column, kJpegBlockSide);
}

uint32_t JpegYCbCrToRgb(int luma, int blue, int red) {
  const int base = luma * (1 << kFractionBits);
  const uint32_t r = ToChannel(base + kRedFromCr * red);
  const uint32_t g = ToChannel(base - kGreenFromCb * blue - kGreenFromCr * red);
  const uint32_t b = ToChannel(base + ((kGreenFromCb * blue) >> 3) + kBlueFromCb * blue);
  return kOpaque | r << 16 | g << 8 | b;
}

}  // namespace qorv
