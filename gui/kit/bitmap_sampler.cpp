#include "gui/kit/bitmap_sampler.h"

#include <algorithm>
#include <array>

namespace qorv::kit {
namespace {

constexpr int kFractionBits = 24;
constexpr int kWeightBits = 8;
constexpr uint32_t kFullWeight = 1 << kWeightBits;

int64_t ToFixed(float value) {
  return static_cast<int64_t>(static_cast<double>(LimitCoordinate(value)) * (1 << kFractionBits));
}

uint32_t WeightOf(int64_t position) {
  return (position >> (kFractionBits - kWeightBits)) & (kFullWeight - 1);
}

Pixel Mix(Pixel first, Pixel second, uint32_t weightOfSecond) {
  if (first == second) return first;
  const auto mixPairs = [weightOfSecond](uint32_t a, uint32_t b) {
    const uint32_t sum = (a & kAlternateChannels) * (kFullWeight - weightOfSecond) +
                         (b & kAlternateChannels) * weightOfSecond;
    return (sum >> kWeightBits) & kAlternateChannels;
  };
  return mixPairs(first, second) | mixPairs(first >> 8, second >> 8) << 8;
}

}  // namespace

void BitmapSampler::SampleRow(int x, int y, std::span<Pixel> row) const {
  const auto read = [this](int64_t column, int64_t line) -> Pixel {
    const int64_t insideColumn = std::clamp<int64_t>(column, Part.Left, Part.Right - 1);
    const int64_t insideLine = std::clamp<int64_t>(line, Part.Top, Part.Bottom - 1);
    const bool outside = insideColumn != column || insideLine != line;
    if (outside && Border == Border::Transparent) return 0;
    return Source.Row(static_cast<int>(insideLine))[insideColumn];
  };
  const auto readSquare = [this, &read](int64_t column, int64_t line) -> std::array<Pixel, 4> {
    if (column < Part.Left || column + 1 >= Part.Right || line < Part.Top ||
        line + 1 >= Part.Bottom) {
      return {read(column, line), read(column + 1, line), read(column, line + 1),
              read(column + 1, line + 1)};
    }
    const auto upper = Source.Row(static_cast<int>(line));
    const auto lower = Source.Row(static_cast<int>(line) + 1);
    return {upper[column], upper[column + 1], lower[column], lower[column + 1]};
  };

  // Stepping from the row's first column makes a pixel independent of where the clip begins.
  // A pixel's colour belongs to its centre, on both sides.
  const PointF start = ToSource.Map(PointF(0.5F, static_cast<float>(y) + 0.5F));
  const int64_t stepU = ToFixed(ToSource.Xx);
  const int64_t stepV = ToFixed(ToSource.Yx);
  int64_t u = ToFixed(start.X - 0.5F) + stepU * x;
  int64_t v = ToFixed(start.Y - 0.5F) + stepV * x;
  for (Pixel& pixel : row) {
    const int64_t column = u >> kFractionBits;
    const int64_t line = v >> kFractionBits;
    const auto [a, b, c, d] = readSquare(column, line);
    // Most of a picture is flat.
    const bool flat = a == b && c == d && a == c;
    pixel = flat ? a : Mix(Mix(a, b, WeightOf(u)), Mix(c, d, WeightOf(u)), WeightOf(v));
    u += stepU;
    v += stepV;
  }
}

}  // namespace qorv::kit
