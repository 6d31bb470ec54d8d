#include "gui/runtime/box_blur.h"

namespace qorv {
namespace {

constexpr int kRadius = 10;
constexpr uint32_t kWindow = 2 * kRadius + 1;

struct RunningSum {
  uint32_t Red = 0;
  uint32_t Green = 0;
  uint32_t Blue = 0;

  void Slide(kit::Pixel entering, kit::Pixel leaving) {
    Red += kit::RedOf(entering) - kit::RedOf(leaving);
    Green += kit::GreenOf(entering) - kit::GreenOf(leaving);
    Blue += kit::BlueOf(entering) - kit::BlueOf(leaving);
  }
  kit::Pixel Mean() const { return kit::Rgb(Red / kWindow, Green / kWindow, Blue / kWindow); }
};

void BlurLine(kit::Pixel* line, int count, ptrdiff_t stride, kit::Pixel* scratch) {
  for (int i = 0; i < count; ++i) scratch[i] = line[i * stride];
  const auto at = [&](int i) { return scratch[std::clamp(i, 0, count - 1)]; };

  RunningSum sum;
  for (int i = -kRadius; i <= kRadius; ++i) sum.Slide(at(i), 0);
  for (int i = 0; i < count; ++i) {
    line[i * stride] = sum.Mean();
    sum.Slide(at(i + kRadius + 1), at(i - kRadius));
  }
}

}  // namespace

void BoxBlur21(kit::Bitmap& bitmap) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  std::optional<kit::Bitmap> scratch = kit::Bitmap::Create(std::max(width, height), 1);
  if (!scratch) return;
  for (int y = 0; y < height; ++y) BlurLine(bitmap.Row(y), width, 1, scratch->Row(0));
  for (int x = 0; x < width; ++x) BlurLine(bitmap.Row(0) + x, height, width, scratch->Row(0));
}

}  // namespace qorv
