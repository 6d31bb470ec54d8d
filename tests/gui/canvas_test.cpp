#include "gui/kit/canvas.h"

#include <cmath>
#include <random>

#include "gui/kit/pixel_spans.h"
#include "tests/support/gui_fixture.h"

namespace qorv::test {
namespace {

using namespace kit;

// The rows of a drawing, joined by '|': '#' is opaque, '+' partly covered.
std::string Draw(const std::function<void(Canvas&)>& draw) {
  Bitmap bitmap = *Bitmap::Create(5, 4);
  Canvas canvas(bitmap);
  draw(canvas);
  std::string picture;
  for (int y = 0; y < bitmap.Height(); ++y) {
    if (y > 0) picture += '|';
    for (int x = 0; x < bitmap.Width(); ++x) {
      const uint8_t alpha = AlphaOf(bitmap.Row(y)[x]);
      picture += alpha == 0 ? '.' : alpha == kOpaque ? '#' : '+';
      EXPECT_TRUE(alpha == 0 || canvas.DrawnBounds().Contains(x, y));
    }
  }
  return picture;
}

TEST(Canvas, ShapesTakeExactlyTheirPixels) {
  const Bitmap image = [] {
    Bitmap bitmap = *Bitmap::Create(2, 1);
    bitmap.Erase(kWhite);
    return bitmap;
  }();
  const std::pair<std::function<void(Canvas&)>, std::string> cases[] = {
      {[](Canvas& c) {
         c.DrawRect({1, 1, 4, 3}, {});
       },
       ".....|.###.|.###.|....."},
      {[](Canvas& c) {
         c.DrawRect({0.5, 1, 3, 2}, {.AntiAlias = true});
       },
       ".....|+##..|.....|....."},
      {[](Canvas& c) {
         c.DrawRect({0, 0, 4, 3}, {.Style = PaintStyle::Stroke});
       },
       "#####|#...#|#...#|#####"},
      {[](Canvas& c) {
         c.DrawRect({3, 3, 1, 1}, {});
       },
       ".....|.....|.....|....."},
      {[](Canvas& c) {
         c.DrawRect({-1e30, -1e30, 1e30, 1}, {});
       },
       "#####|.....|.....|....."},
      {[](Canvas& c) {
         c.DrawLine({0, 1}, {5, 1}, {.StrokeWidth = 3});
       },
       "#####|#####|#####|....."},
      {[](Canvas& c) {
         c.DrawLine({2, 0}, {2, 3}, {});
       },
       "..#..|..#..|..#..|....."},
      {[](Canvas& c) {
         c.DrawLine({0, 0}, {4, 4}, {});
       },
       "#....|.#...|..#..|...#."},
      {[](Canvas& c) {
         c.DrawPolyline(std::array<PointF, 4>{{{1, 4}, {1, 1}, {1, 1}, {4, 1}}},
                        {.StrokeWidth = 2});
       },
       "####.|####.|##...|##..."},
      {[](Canvas& c) {
         c.DrawRect({2, 1, 3, 2}, {.Blur = {1, BlurStyle::Outer}});
       },
       ".+++.|.+.+.|.+++.|....."},
      {[&](Canvas& c) {
         c.DrawBitmap(image, {-1, 3});
       },
       ".....|.....|.....|#...."},
      {[&](Canvas& c) {
         c.DrawBitmapRect(image, image.Bounds(), {0, 0, 5, 2});
       },
       "#####|#####|.....|....."},
      {[&](Canvas& c) {
         c.Rotate(90, {2, 1});
         c.DrawBitmap(image, {2, 1});
       },
       ".....|.#...|.#...|....."},
  };
  for (const auto& [draw, expected] : cases) EXPECT_EQ(Draw(draw), expected);
}

TEST(Canvas, BlendingIsExactAtEveryAlignment) {
  std::mt19937 random(1);
  const auto anyPixel = [&] {
    const uint8_t alphas[] = {0, kOpaque, static_cast<uint8_t>(random())};
    return Premultiply(WithAlpha(random(), alphas[random() % 3]));
  };
  const auto over = [](Pixel source, Pixel background, int alpha) {
    const auto scale = [](Pixel pixel, int shift, int factor) {
      return static_cast<int>(std::lround((pixel >> shift & 0xFF) * factor / 255.0));
    };
    Pixel result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      result |=
          (scale(source, shift, alpha) + scale(background, shift, 255 - scale(source, 24, alpha)))
          << shift;
    }
    return result;
  };

  for (int round = 0; round < 3000; ++round) {
    std::vector<Pixel> source(round % 14), background(source.size());
    for (std::vector<Pixel>* row : {&source, &background}) {
      Pixel run = anyPixel();
      for (Pixel& pixel : *row) pixel = run = random() % 5 == 0 ? anyPixel() : run;
    }
    const uint8_t alpha = round % 3 != 0 ? kOpaque : random();
    const Pixel solid = anyPixel();
    std::vector<Pixel> blended = background, filled = background, covered = background;
    const std::vector<uint8_t> coverage(source.size(), alpha);
    BlendCoveredSpan(covered.data(), covered.size(), solid, coverage.data());
    BlendSpan(blended.data(), blended.size(), source.data(), alpha);
    BlendSolidSpan(filled.data(), filled.size(), solid);
    for (size_t x = 0; x < source.size(); ++x) {
      ASSERT_EQ(blended[x], over(source[x], background[x], alpha));
      ASSERT_EQ(filled[x], over(solid, background[x], kOpaque));
      ASSERT_EQ(covered[x], over(solid, background[x], alpha));
    }
  }
}

}  // namespace
}  // namespace qorv::test
