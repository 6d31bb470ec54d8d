/*
 * Drags the points of a fan curve and checks that the curve keeps its shape: from left to right,
 * neither temperature nor power may fall. A point pulled past a neighbour's height takes that
 * neighbour along, while sideways the neighbour stops it. The helpers address points by index and
 * move them to positions relative to the graph, not to the screen.
 */
#include "gui/controls/containers/fan_curve_graph.h"

#include "gui/runtime/desktop.h"
#include "gui/runtime/label.h"
#include "tests/controls/container_fixture.h"

namespace qorv::test {
namespace {

using ::testing::ElementsAre;

class FanCurveTest : public ContainerTest {
 protected:
  void SetUp() override {
    ContainerTest::SetUp();
    graph_ = &Add<CFanCurveGraph>(Content(), Area(kCorner, kCorner, 515, 266));
    Listen(*graph_);
    for (const kit::Point at :
         {kit::Point{50, 220}, {100, 200}, {200, 150}, {300, 100}, {400, 30}}) {
      points_.push_back(&Add<CControl>(*graph_, Area(at.X, at.Y, 20, 20)));
    }
    Settle();
  }

  // Leaves the button down.
  void Pull(size_t index, kit::Point to) {
    const CElement& point = *points_[index]->GetElement();
    // Grabs the point 5 pixels inside its corner and adds the same 5 to the target, so the corner
    // itself arrives there unless a limit stops it.
    PressAt({point.GetAbsX() + 5, point.GetAbsY() + 5});
    PressAt({kCorner + to.X + 5, kCorner + to.Y + 5});
  }
  kit::Point Move(size_t index, kit::Point to) {
    Pull(index, to);
    ReleaseAt(GetGuiApplication().GetPointerPosition());
    return PositionOf(*points_[index]->GetElement());
  }
  std::vector<int> Heights() const { return Positions(points_, Axis::Vertical); }

  static constexpr int kCorner = 100;
  CFanCurveGraph* graph_;
  std::vector<CControl*> points_;
};

TEST_F(FanCurveTest, APointDragsItsNeighboursWithinTheirLimits) {
  Move(2, {200, 60});
  // A smaller Y is more power: point 3 is taken along from 100 to 60, while point 4, at 30, is
  // already higher.
  EXPECT_THAT(Heights(), ElementsAre(220, 200, 60, 60, 30));
  Move(2, {200, 400});
  // 266 - 20 = 246 is the lowest place for a point 20 high.
  EXPECT_THAT(Heights(), ElementsAre(246, 246, 246, 60, 30)) << "no lower than the plot";

  Move(1, {100, 180});
  Move(0, {50, 210});
  SetState(*points_[0], ControlState::Hidden);
  SetState(*points_[4], ControlState::Hidden);
  Move(3, {300, 240});
  EXPECT_THAT(Heights(), ElementsAre(210, 210, 210, 210, 30)) << "a hidden end is a limit";
  Move(1, {100, -50});
  // Hidden point 4 ends the way up at 30, just as hidden point 0 ended the way down at 210.
  EXPECT_THAT(Heights(), ElementsAre(210, 30, 30, 30, 30));
}

TEST_F(FanCurveTest, TemperaturesStayInOrder) {
  // An inner neighbour keeps a point 5 degrees away, but an end point does not: point 1 may reach
  // 10, where point 0 stands.
  EXPECT_EQ(Move(2, {60, 150}).X, PositionOfTemperature(20 + 5));
  EXPECT_EQ(Move(2, {480, 150}).X, PositionOfTemperature(61 - 5));
  EXPECT_EQ(Move(1, {0, 200}).X, PositionOfTemperature(10));
  EXPECT_EQ(Move(3, {480, 100}).X, PositionOfTemperature(81));

  // Between neighbours this close, each rule undoes the other.
  points_[1]->GetElement()->SetX(370);
  // Point 1 now stands at 75 and point 3 at 81, which asks for at least 80 and at most 76. The
  // left neighbour wins.
  EXPECT_EQ(Move(2, {200, 150}).X, PositionOfTemperature(75 + 5));
}

TEST_F(FanCurveTest, ShowsATooltipWhileDraggingAndReportsTheDrop) {
  const CLabel& tooltip = *GetDesktop().GetPointerLabel();
  Pull(2, {247, 123});
  EXPECT_TRUE(tooltip.GetElement()->GetVisible());
  // 247 of 495 pixels across and 123 of 246 in height are both half way.
  EXPECT_EQ(tooltip.GetTextView().GetText(), u"Temperature: 50°C\nFan Power Duty: 50%");
  EXPECT_TRUE(events_.empty());

  ReleaseAt(GetGuiApplication().GetPointerPosition());
  EXPECT_FALSE(tooltip.GetElement()->GetVisible());
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].Code, CONTROL_EVENT_SELECT);
}

TEST_F(FanCurveTest, ARemovedPointLeavesAnEmptySlot) {
  points_[2]->GetElement()->RemoveFromParent();
  points_.erase(points_.begin() + 2);
  EXPECT_EQ(Move(2, {480, 210}).X, PositionOfTemperature(81)) << "it is still point 3";
  // Point 1 is taken along from 200 to 210 across the empty slot.
  EXPECT_THAT(Heights(), ElementsAre(220, 210, 210, 30));
}

}  // namespace
}  // namespace qorv::test
