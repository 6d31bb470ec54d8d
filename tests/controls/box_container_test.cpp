#include "gui/controls/containers/box_container.h"

#include "gui/controls/containers/page_container.h"
#include "tests/controls/container_fixture.h"

namespace qorv::test {
namespace {

using ::testing::ElementsAre;
using BoxTest = ContainerTest;

TEST_F(BoxTest, PlacesChildrenInRowsAndGrowsToThem) {
  auto& box = Add<CBoxContainer>(
      Content(), Size(250, 0),
      {{AutoSizeHeight, true}, {MarginX, 10}, {MarginY, 4}, {SpacingX, 5}, {SpacingY, 6}});
  auto cells = AddCells(box, 3, Size(100, 30));
  cells.push_back(AddCells(box, 1, Size(400, 20))[0]);
  Settle();
  EXPECT_THAT(Positions(cells, Axis::Horizontal), ElementsAre(10, 115, 10, 10));
  EXPECT_THAT(Positions(cells, Axis::Vertical), ElementsAre(4, 4, 40, 76));
  EXPECT_EQ(box.GetElement()->GetHeight(), 100);

  // A press on a draggable child changes the child list; a removed child must not come back.
  cells[0]->GetElement()->BringToFront();
  const Ref<CElement> removed = cells[1]->GetElement();
  removed->RemoveFromParent();
  cells.erase(cells.begin() + 1);
  box.GetChildContainer()->GetLayoutManager()->ApplyOrder(*box.GetChildContainer());
  Settle();
  EXPECT_THAT(Positions(cells, Axis::Horizontal), ElementsAre(10, 115, 10));
  EXPECT_EQ(removed->GetParent(), nullptr);
  EXPECT_EQ(box.GetElement()->GetHeight(), 64);

  cells[0]->SetState(ControlState::Hidden);
  Settle();
  EXPECT_EQ(box.GetElement()->GetHeight(), 0) << "a row whose prompt is hidden takes no room";
}

TEST_F(BoxTest, PlacesFromTheBottomRightAndAroundObstacles) {
  auto& bar = Add<CBoxContainer>(Content(), Size(300, 200),
                                 {{PlacementMode, qorv::PlacementMode::BottomRight}});
  const auto buttons = AddCells(bar, 2, Size(100, 30));
  EXPECT_THAT(Positions(buttons, Axis::Horizontal), ElementsAre(75, 190));
  EXPECT_THAT(Positions(buttons, Axis::Vertical), ElementsAre(170, 170));

  auto& box = Add<CBoxContainer>(Content(), Size(300, 200), {{SpacingX, -50}});
  const auto cells = AddCells(box, 2, Size(100, 30));
  cells[1]->GetElement()->SetExcludeFromLayout(true);
  cells[1]->GetElement()->SetX(20);
  box.GetChildContainer()->DoLayout();
  EXPECT_THAT(Positions(cells, Axis::Horizontal), ElementsAre(120, 20));
}

TEST_F(BoxTest, ThePlacementModeDecidesWhichKeysCycle) {
  using enum qorv::PlacementMode;
  // From the second of two cells: Right, and Tab. Cell 2 stands outside the box.
  const std::pair<qorv::PlacementMode, std::vector<int>> cases[] = {
      {TopLeft, {2, 2}}, {TopLeftArrowsAndTab, {0, 0}}, {BottomRight, {0, 2}}};
  for (const auto& [mode, expected] : cases) {
    auto& page = Add<CPageContainer>(Content(), Size(400, 300),
                                     {{NavigationMode, PageNavigation::Horizontal}});
    auto cells =
        AddCells(Add<CBoxContainer>(page, Size(300, 50), {{PlacementMode, mode}}), 2, Size(50, 20));
    cells.push_back(AddCells(page, 1, Size(10, 10))[0]);
    std::vector<int> reached;
    for (const auto key : {SETUP_ACTION_RIGHT, SETUP_ACTION_TAB}) {
      Focus(*cells[1]);
      reached.push_back(FocusPath(cells, {key})[0]);
    }
    EXPECT_EQ(reached, expected) << "mode " << static_cast<int>(mode);
  }
}

TEST_F(BoxTest, ShowsAndReportsTheFocusInside) {
  constexpr kit::Color kFocused = 0xFF102030, kHover = 0xFF405060, kCell = 0xFF708090;
  auto& box =
      Add<CBoxContainer>(Content(), Size(300, 40),
                         {{BackgroundColorFocused, kFocused}, {BackgroundColorHover, kHover}});
  Listen(box);
  const auto cells = AddCells(box, 2, Size(50, 40));
  cells[0]->GetElement()->SetBackgroundColor(kCell);
  const auto outside = AddCells(Add<CPageContainer>(Content(), Area(0, 99, 9, 9)), 1, Size(9, 9));

  MoveTo({60, 10});
  EXPECT_EQ(ColorAt(200, 20), kHover);
  Focus(*cells[0]);
  Focus(*cells[1]);
  MoveTo({600, 600});
  EXPECT_EQ(ColorAt(200, 20), kFocused);
  EXPECT_EQ(ColorAt(20, 20), kCell) << "the highlight lies behind the children";
  Focus(*outside[0]);
  EXPECT_EQ(ColorAt(200, 20), kit::kBlack);

  std::vector<bool> left;
  for (const Event& event : events_) {
    EXPECT_EQ(event.Code, CONTROL_EVENT_NOTIFY);
    left.push_back(std::holds_alternative<uint64_t>(event.Value));
  }
  EXPECT_THAT(left, ElementsAre(false, true, false, true));
}

}  // namespace
}  // namespace qorv::test
