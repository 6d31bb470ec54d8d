#include "gui/kit/pixel_spans.h"

#include <emmintrin.h>

namespace qorv::kit {
namespace {

// Four pixels. SSE2 is all that firmware may count on. Channels are separated by masks and shifts
// rather than by unpacking, which emulators translate far better and processors run as fast.
using Quad = __m128i;
constexpr int kQuadPixels = 4;
constexpr int kAlphaShift = 24;

Quad Load(const Pixel* pixels) { return _mm_loadu_si128(reinterpret_cast<const Quad*>(pixels)); }
void Store(Pixel* pixels, Quad quad) { _mm_storeu_si128(reinterpret_cast<Quad*>(pixels), quad); }
Quad Repeat(uint32_t value) { return _mm_set1_epi32(static_cast<int>(value)); }

// The same arithmetic as `ScalePixel`. Each 16-bit lane of `factors` holds its pixel's factor.
Quad Scale(Quad pixels, Quad factors) {
  const Quad lowBytes = Repeat(kAlternateChannels);
  const auto scaleToHighBytes = [factors](Quad channels) {
    const Quad product = _mm_add_epi16(_mm_mullo_epi16(channels, factors), _mm_set1_epi16(0x80));
    return _mm_add_epi16(product, _mm_srli_epi16(product, 8));
  };
  const Quad redAndBlue = _mm_srli_epi16(scaleToHighBytes(_mm_and_si128(pixels, lowBytes)), 8);
  const Quad alphaAndGreen =
      _mm_andnot_si128(lowBytes, scaleToHighBytes(_mm_srli_epi16(pixels, 8)));
  return _mm_or_si128(redAndBlue, alphaAndGreen);
}

// How much of the background each pixel lets through, as factors for `Scale`.
Quad Transparency(Quad pixels) {
  const Quad alpha = _mm_srli_epi32(pixels, kAlphaShift);
  return _mm_xor_si128(_mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)), Repeat(kAlternateChannels));
}

Quad Over(Quad source, Quad background) {
  return _mm_add_epi32(source, Scale(background, Transparency(source)));
}

Pixel Over(Pixel source, Pixel background) {
  return source + ScalePixel(background, kOpaque - AlphaOf(source));
}

// The alphas that all four pixels have in common and that any of them has, as bits.
struct AlphaBits {
  uint64_t InAll;
  uint64_t InAny;
};
constexpr uint64_t kAlphasOfPair = 0xFF000000FF000000;

AlphaBits GetAlphaBits(const Pixel* quad) {
  uint64_t pairs[2];
  __builtin_memcpy(pairs, quad, sizeof(pairs));
  return {pairs[0] & pairs[1] & kAlphasOfPair, (pairs[0] | pairs[1]) & kAlphasOfPair};
}

}  // namespace

void FillSpan(Pixel* row, int count, Pixel pixel) {
  int x = 0;
  for (; x + kQuadPixels <= count; x += kQuadPixels) Store(row + x, Repeat(pixel));
  for (; x < count; ++x) row[x] = pixel;
}

void CopySpan(Pixel* row, int count, const Pixel* source) {
  int x = 0;
  for (; x + kQuadPixels <= count; x += kQuadPixels) Store(row + x, Load(source + x));
  for (; x < count; ++x) row[x] = source[x];
}

void BlendSolidSpan(Pixel* row, int count, Pixel pixel) {
  if (AlphaOf(pixel) == kOpaque) return FillSpan(row, count, pixel);
  const Quad source = Repeat(pixel);
  int x = 0;
  // A surface that is being painted is mostly still transparent.
  for (; x + kQuadPixels <= count && GetAlphaBits(row + x).InAny == 0; x += kQuadPixels) {
    Store(row + x, source);
  }
  for (; x + kQuadPixels <= count; x += kQuadPixels) Store(row + x, Over(source, Load(row + x)));
  for (; x < count; ++x) row[x] = Over(pixel, row[x]);
}

void BlendCoveredSpan(Pixel* row, int count, Pixel pixel, const uint8_t* coverage) {
  for (int x = 0; x < count; ++x) {
    if (coverage[x] != 0) row[x] = Over(ScalePixel(pixel, coverage[x]), row[x]);
  }
}

void BlendSpan(Pixel* row, int count, const Pixel* source, uint8_t alpha) {
  const Quad factors = _mm_set1_epi16(alpha);
  int x = 0;
  for (; x + kQuadPixels <= count; x += kQuadPixels) {
    const AlphaBits bits = GetAlphaBits(source + x);
    if (bits.InAny == 0) continue;
    const Quad quad = Load(source + x);
    if (alpha != kOpaque) {
      Store(row + x, Over(Scale(quad, factors), Load(row + x)));
    } else {
      Store(row + x, bits.InAll == kAlphasOfPair ? quad : Over(quad, Load(row + x)));
    }
  }
  for (; x < count; ++x) {
    if (AlphaOf(source[x]) != 0) row[x] = Over(ScalePixel(source[x], alpha), row[x]);
  }
}

}  // namespace qorv::kit
