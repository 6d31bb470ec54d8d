#include <random>

#include "gui/runtime/box_blur.h"
#include "gui/runtime/render_surface.h"
#include "gui/runtime/screen_buffer.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/memory.h"
#include "tests/gui/recording_widget.h"

namespace qorv::test {
namespace {

using kit::Rect;
using Rects = std::vector<Rect>;

constexpr kit::Color kRed = 0xFFFF0000;

class Disc final : public CWidget {
 public:
  using CWidget::CWidget;

  void Paint(kit::Canvas& canvas) override {
    const CElement& element = *GetElement();
    canvas.DrawRoundRect({0, 0, element.GetWidth(), element.GetHeight()}, 1000,
                         {.Color = element.GetForegroundColor(), .AntiAlias = true});
  }
};

class Compositing : public GuiFixture {
 protected:
  Compositing() { Settle(); }

  static Rects DirtyAfter(const Rects& areas) {
    Settle();
    for (const Rect& area : areas) GetCompositor().Invalidate(area);
    const auto rects = GetCompositor().GetDirtyRects();
    return {rects.begin(), rects.end()};
  }

  static CElement& AddDisc(CElement& parent, const Rect& area, kit::Color color) {
    CElement& disc = Place(*CreateWidget<Disc>(parent).GetElement(), area);
    disc.SetForegroundColor(color);
    return disc;
  }
};

TEST_F(Compositing, DirtyRectanglesMergeAndOverflowIntoTheScreen) {
  EXPECT_EQ(DirtyAfter({{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 5, 25, 15}}),
            (Rects{{0, 0, 30, 15}, {}}));
  EXPECT_EQ(DirtyAfter({{-5, 760, 10, 900}, {1024, 0, 1100, 10}}), (Rects{{0, 760, 10, 768}}));

  Rects dots;
  for (int x = 0; x < 40; ++x) dots.push_back(Rect::FromSize(2 * x, 0, 1, 1));
  EXPECT_EQ(DirtyAfter(dots), dots);
  dots.push_back({0, 5, 1, 6});
  EXPECT_EQ(DirtyAfter(dots), (Rects{{0, 0, 1024, 768}}));
}

TEST_F(Compositing, OnlyWhatChangedIsCopiedToTheScreen) {
  CElement& box = AddBox(Content(), {10, 10, 30, 20}, kRed);
  Settle();
  const size_t before = Screen().PixelsWritten;
  box.SetX(box.GetX());
  Content().MarkLayoutDirty();
  Wait(1s);
  EXPECT_EQ(Screen().PixelsWritten, before);
  box.SetX(500);
  Settle();
  EXPECT_EQ(Screen().PixelsWritten, before + 2 * 200);
}

TEST_F(Compositing, AlphaMultipliesDownTheTreeAlsoWhenFlattened) {
  CElement& parent = AddBox(Content(), {0, 0, 50, 50});
  parent.SetAlpha(128);
  CElement& child = AddBox(parent, {0, 0, 20, 20}, kRed);
  child.SetAlpha(128);
  EXPECT_EQ(ColorAt(5, 5), 0xFF400000);
  parent.SetFlattenChildren(true);
  EXPECT_EQ(ColorAt(5, 5), 0xFF400000);
  child.SetBackgroundColor(kit::kWhite);
  EXPECT_EQ(ColorAt(5, 5), 0xFF404040);
}

TEST_F(Compositing, OnlyPaintedElementsOnTheScreenHoldPixels) {
  AddBox(AddBox(Content(), {0, 0, 1024, 768}, kit::kWhite), {0, 0, 1024, 768});
  CElement& parent = AddBox(Content(), {0, 0, 100, 100});
  AddDisc(parent, {0, 0, 40, 40}, kRed);
  AddDisc(parent, {0, 0, 90, 90}, kit::kTransparent);
  const auto expectShown = [](bool shown) {
    EXPECT_EQ(ColorAt(20, 20), shown ? kRed : kit::kWhite);
    EXPECT_EQ(GuiPixelBytesInUse, shown ? 40 * 40 * 4U : 0);
  };
  expectShown(true);
  parent.SetVisible(false);
  expectShown(false);
  parent.SetVisible(true);
  expectShown(true);
  parent.SetY(2000);
  Content().MarkLayoutDirty();
  expectShown(false);
  parent.SetY(0);
  expectShown(true);

  EXPECT_TRUE(CRenderSurface(65536, 65537).GetBitmap().IsEmpty());
  EXPECT_TRUE(CRenderSurface(-1, -1).GetBitmap().IsEmpty());
}

TEST_F(Compositing, PixelsWrittenIntoASurfaceAreShown) {
  CElement& box = AddBox(Content(), {0, 0, 4, 4});
  box.SetKeepSurfaceContents(true);
  box.GetSurfacePixels()[5] = kRed;
  EXPECT_EQ(ColorAt(1, 1), kRed);
}

// Whatever happens to the tree, redrawing the dirty parts must give what redrawing everything
// gives.
TEST_F(Compositing, NoChangeLeavesATrail) {
  std::mt19937 random(1);
  const auto below = [&](size_t limit) { return static_cast<int>(random() % limit); };
  const auto anyColor = [&] {
    return static_cast<kit::Color>(random()) | (below(2) ? kit::kBlack : 0);
  };
  const auto anyArea = [&] {
    return Rect::FromSize(below(90) - 20, below(90) - 20, below(99), below(99));
  };
  const std::function<void(CElement&)> changes[] = {
      [&](CElement& e) { e.SetX(below(120) - 40); },
      [&](CElement& e) { e.SetY(below(120) - 40); },
      [&](CElement& e) { e.SetWidth(below(4) * 30); },
      [&](CElement& e) { e.SetAlpha(below(2) ? 255 : below(256)); },
      [&](CElement& e) { e.SetVisible(below(3) != 0); },
      [&](CElement& e) { e.SetRotation(below(2) * below(360)); },
      [&](CElement& e) { e.SetPivotX(below(50)); },
      [&](CElement& e) { e.SetClipChildren(below(2)); },
      [&](CElement& e) { e.SetFlattenChildren(below(3) == 0); },
      [&](CElement& e) { e.SetBackgroundColor(below(2) * anyColor()); },
      [&](CElement& e) { e.BringToFront(); },
      [&](CElement& e) { below(3) == 0 ? e.RemoveFromParent() : e.SendToBack(); },
  };

  SetDisplayMode(640, 480);
  ASSERT_OK(GetDesktop().Open(*GetScreenBuffer().GetGraphicsOutput()));
  const Rect stage{0, 0, 320, 320};
  std::vector<WeakRef<CElement>> elements;
  for (int step = 0; step < 800; ++step) {
    std::erase(elements, nullptr);
    if (elements.size() < 12) {
      CElement& parent =
          elements.empty() || below(3) == 0 ? Content() : *elements[below(elements.size())];
      elements.emplace_back(below(2) ? &AddDisc(parent, anyArea(), anyColor())
                                     : &AddBox(parent, anyArea(), anyColor()));
    }
    const int change = below(std::size(changes));
    changes[change](*elements[below(elements.size())]);
    Pass();
    const std::vector<efi::BltPixel> incremental = Screen().Pixels;
    GetCompositor().Invalidate(stage);
    Pass();
    ASSERT_TRUE(SameBytes(BytesOfRange(Screen().Pixels), BytesOfRange(incremental)))
        << "step " << step << ", change " << change;
  }
}

TEST_F(Compositing, TheScreenIsSavedAndRestored) {
  CElement& box = AddBox(Content(), {0, 0, 10, 10}, kRed);
  Settle();
  GetScreenBuffer().Capture();
  box.RemoveFromParent();
  Settle();
  GetScreenBuffer().Restore();
  EXPECT_EQ(ColorAt(5, 5), kRed);

  GetCompositor().Invalidate(Content());
  Settle();
  gAllocationFault.FailOnce();
  GetScreenBuffer().Capture();
  GetScreenBuffer().Restore();
  EXPECT_EQ(ColorAt(5, 5), kit::kBlack);
}

TEST_F(Compositing, ReopeningTheDesktopFreesTheOldOneOrFailsCleanly) {
  efi::GraphicsOutputProtocol& output = *GetScreenBuffer().GetGraphicsOutput();
  const size_t before = PoolBytesInUse();
  AddDisc(Content(), {0, 0, 300, 300}, kRed);
  Settle();
  gAllocationFault.FailOnce();
  EXPECT_EQ(GetDesktop().Open(output), Status::OutOfResources);
  Click({5, 5});
  ASSERT_OK(GetDesktop().Open(output));
  EXPECT_EQ(PoolBytesInUse(), before);
}

TEST(BoxBlur, AveragesTwentyOnePixelsEachWayAndTurnsOpaque) {
  kit::Bitmap bitmap = *kit::Bitmap::Create(40, 3);
  bitmap.Erase({20, 0, 21, 3}, 0xFFFF2A00);
  bitmap.Erase({39, 0, 40, 3}, 0xFF000015);
  BoxBlur21(bitmap);
  const std::pair<int, kit::Pixel> cases[] = {
      {9, 0xFF000000}, {10, 0xFF0C0200}, {30, 0xFF0C0202}, {31, 0xFF000003}, {39, 0xFF00000B}};
  for (const auto& [x, pixel] : cases) EXPECT_EQ(bitmap.Row(1)[x], pixel) << x;
}

}  // namespace
}  // namespace qorv::test
