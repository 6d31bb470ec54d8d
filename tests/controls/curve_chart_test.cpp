#include "gui/controls/curve_chart.h"

#include "tests/controls/container_fixture.h"

namespace qorv::test {
namespace {

using CurveChartTest = ContainerTest;

TEST_F(CurveChartTest, DrawsTheSelectedCurveOrNothing) {
  // Curve i is level at 10 (i + 1), but for its first point.
  qorv::CurveRecord record{};
  for (uint32_t i = 0; i < record.Curves.size(); ++i) {
    const uint32_t y = 10 * (i + 1);
    record.Curves[i] = {{20, 40, 50, 60, 70}, {90, y, y, y, y}};
  }
  const auto heightsAt = [](int x) {
    std::vector<int> heights;
    for (int y = 0; y < 100; ++y) {
      if (ColorAt(x, y) != kit::kBlack) heights.push_back(y);
    }
    return heights;
  };
  const struct {
    qorv::ChartRecord Chart;
    uint32_t Selected;
    std::vector<int> Start, End;
  } cases[] = {
      {{.ShowsCurve = 1}, 1, {90}, {30}}, {{.ShowsCurve = 1}, 3, {50}, {50}},
      {{.ShowsCurve = 1}, 4, {90}, {40}}, {{.ShowsCurve = 1}, 5, {}, {}},
      {{.MaximumSample = 0}, 0, {}, {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Selected);
    record.SelectedCurve = test.Selected;
    auto& chart = Add<CCurveChart>(Content(), Size(100, 100),
                                   {{ChartRecord, &test.Chart}, {CurveRecord, &record}});
    EXPECT_EQ(heightsAt(10), test.Start);
    EXPECT_EQ(heightsAt(90), test.End);
    chart.GetElement()->RemoveFromParent();
  }
}

}  // namespace
}  // namespace qorv::test
