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

// Two pixels, for tests that ordinary registers do best.
uint64_t LoadPair(const Pixel* pixels) {
  uint64_t pair;
  __builtin_memcpy(&pair, pixels, sizeof(pair));
  return pair;
}

bool AreAll(const Pixel* quad, uint64_t pair) {
  return ((LoadPair(quad) ^ pair) | (LoadPair(quad + 2) ^ pair)) == 0;
}

// Pictures of a user interface are mostly runs of one pixel: empty, opaque or tinted. Blends the
// whole quads of the run that `source` begins with, and returns their length.
int BlendRun(Pixel* row, int count, const Pixel* source, uint8_t alpha) {
  const uint64_t pair = LoadPair(source);
  const Quad quad = alpha == kOpaque ? Load(source) : Scale(Load(source), _mm_set1_epi16(alpha));
  int x = 0;
  const auto forRun = [&](auto blend) {
    do {
      blend(row + x);
      x += kQuadPixels;
    } while (x + kQuadPixels <= count && AreAll(source + x, pair));
  };

  if (pair == 0) {
    forRun([](Pixel*) {});
  } else if (alpha == kOpaque && AlphaOf(source[0] & source[1]) == kOpaque) {
    forRun([quad](Pixel* pixels) { Store(pixels, quad); });
  } else {
    forRun([quad](Pixel* pixels) { Store(pixels, Over(quad, Load(pixels))); });
  }
  return x;
}

}  // namespace

void FillSpan(Pixel* row, int count, Pixel pixel) {
  int x = 0;
#pragma GCC unroll 4
  for (; x + kQuadPixels <= count; x += kQuadPixels) Store(row + x, Repeat(pixel));
  for (; x < count; ++x) row[x] = pixel;
}

void CopySpan(Pixel* row, int count, const Pixel* source) {
  int x = 0;
#pragma GCC unroll 4
  for (; x + kQuadPixels <= count; x += kQuadPixels) Store(row + x, Load(source + x));
  for (; x < count; ++x) row[x] = source[x];
}

void BlendSolidSpan(Pixel* row, int count, Pixel pixel) {
  if (AlphaOf(pixel) == kOpaque) return FillSpan(row, count, pixel);
  const Quad source = Repeat(pixel);
  int x = 0;
  // A surface that is being painted is mostly still transparent.
  for (; x + kQuadPixels <= count && AreAll(row + x, 0); x += kQuadPixels) Store(row + x, source);
  for (; x + kQuadPixels <= count; x += kQuadPixels) Store(row + x, Over(source, Load(row + x)));
  for (; x < count; ++x) row[x] = Over(pixel, row[x]);
}

void BlendCoveredSpan(Pixel* row, int count, Pixel pixel, const uint8_t* coverage) {
  int x = 0;
  for (; x + kQuadPixels <= count; x += kQuadPixels) {
    int32_t four;
    __builtin_memcpy(&four, coverage + x, sizeof(four));
    if (four == 0) continue;
    const Quad words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), _mm_setzero_si128());
    Store(row + x, Over(Scale(Repeat(pixel), _mm_unpacklo_epi16(words, words)), Load(row + x)));
  }
  for (; x < count; ++x) row[x] = Over(ScalePixel(pixel, coverage[x]), row[x]);
}

void BlendSpan(Pixel* row, int count, const Pixel* source, uint8_t alpha) {
  int x = 0;
  while (x + kQuadPixels <= count) {
    if (AreAll(source + x, LoadPair(source + x))) {
      x += BlendRun(row + x, count - x, source + x, alpha);
      continue;
    }
    const Quad quad = Load(source + x);
    Store(row + x,
          Over(alpha == kOpaque ? quad : Scale(quad, _mm_set1_epi16(alpha)), Load(row + x)));
    x += kQuadPixels;
  }
  for (; x < count; ++x) row[x] = Over(ScalePixel(source[x], alpha), row[x]);
}

}  // namespace qorv::kit
