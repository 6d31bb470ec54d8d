// The controls that only show something. Their looks are pinned by the gallery's pictures.
#include "gui/controls/widgets/dial_gauge.h"
#include "gui/controls/widgets/progress_bar.h"
#include "gui/controls/widgets/text_label.h"
#include "tests/controls/controls_fixture.h"

namespace qorv::test {
namespace {

using Display = ControlsTest;

TEST_F(Display, ProgressStaysOnItsTrack) {
  auto& bar = gallery_.Add<CProgressBar>({0, 0, 202, 20});
  // The fraction is cut to a whole percent of the 200 pixels inside the 202: 3 of 7 is 42 percent,
  // so 84 and not 85. With a total of 0 the first number is itself the percentage, 8 of 7 stops at
  // full, and the last pair is exactly half, though 100 times its first number overflows 32 bits.
  const std::pair<Progress, int> cases[] = {
      {{50, 0}, 100}, {{3, 7}, 84}, {{8, 7}, 200}, {{0x7FFFFFFF, 0xFFFFFFFE}, 100}};
  for (const auto& [progress, width] : cases) {
    bar.SetData(progress);
    EXPECT_EQ(bar.BarElement().GetWidth(), width);
  }
}

TEST_F(Display, ALabelFollowsItsTextDownToNothing) {
  auto& label = gallery_.Add<CTextLabel>(
      {0, 0, 200, 0}, TextLook() + Look{{Id::AutoSizeHeight, true}, {Id::LabelMinHeight, 30}},
      TextBinding(u"One line"));
  // 30 is the minimum height, which two lines outgrow and an empty text does not get.
  const std::pair<std::u16string, int> cases[] = {{u"One", 30}, {u"One\nTwo", 40}, {u"", 0}};
  for (const auto& [text, height] : cases) {
    label.SetData(text);
    EXPECT_EQ(label.GetElement()->GetHeight(), height);
    EXPECT_EQ(label.TextView().GetText(), text);
  }
}

TEST_F(Display, ADialCopesWithAnyPairOfAngles) {
  // Each needle is the middle of the two angles plus 90: (0 + 270) / 2 + 90 = 225. Equal angles
  // and an end below the start obey the same sum.
  const struct { int Start, End, Needle; } cases[] = {{0, 270, 225}, {30, 30, 120}, {100, 0, 140}};
  for (const auto& c : cases) {
    auto& dial = gallery_.Add<CDialGauge>(
        {0, 0, 200, 200}, {{Id::DialStartAngle, c.Start}, {Id::DialEndAngle, c.End}},
        {ValueKind::Int64, 450U});
    Settle();
    EXPECT_EQ(dial.GetNeedleAngle(), c.Needle);
  }
}

}  // namespace
}  // namespace qorv::test
