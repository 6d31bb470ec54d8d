#include "gui/controls/containers/page_container.h"

#include "gui/controls/containers/horizontal_list_container.h"
#include "gui/controls/containers/popup_container.h"
#include "gui/controls/containers/setup_page_container.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "gui/runtime/compositor.h"
#include "tests/controls/container_fixture.h"

namespace qorv::test {
namespace {

using ::testing::ElementsAre;
using PageTest = ContainerTest;

constexpr auto kLeft = SETUP_ACTION_LEFT, kRight = SETUP_ACTION_RIGHT, kUp = SETUP_ACTION_UP,
               kDown = SETUP_ACTION_DOWN, kTabKey = SETUP_ACTION_TAB;

TEST_F(PageTest, TheNavigationModeDecidesWhereKeysLead) {
  // Cells 1 to 3 are in the page under test; 0 and 4 stand beside it in the outer page.
  struct Step {
    int From;
    SetupActionCode Key;
  };
  constexpr Step kSteps[] = {{1, kLeft}, {3, kRight}, {2, kLeft},  {2, kUp},
                             {2, kDown}, {3, kDown},  {3, kTabKey}};
  using enum PageNavigation;
  const std::pair<PageNavigation, std::vector<int>> cases[] = {
      {Wrap, {3, 1, 1, 1, 3, 1, 3}},           {PassOnAtEnds, {0, 4, 1, 1, 3, 4, 3}},
      {Horizontal, {0, 4, 1, 2, 2, 3, 1}},     {PageNavigation{9}, {0, 4, 1, 2, 2, 3, 1}},
      {WrapDownLeaves, {3, 1, 1, 2, 4, 4, 3}}, {WrapUpLeaves, {3, 1, 1, 0, 2, 3, 3}},
      {WrapBothLeave, {3, 1, 1, 0, 4, 4, 3}},  {StopAtEnds, {1, 3, 1, 2, 2, 3, 3}},
  };
  for (const auto& [mode, expected] : cases) {
    auto& outer = Add<CPageContainer>(Content(), Size(400, 300));
    auto cells = AddCells(outer, 1, Size(10, 10));
    auto& page = Add<CPageContainer>(outer, Size(400, 300), {{NavigationMode, mode}});
    for (CControl* cell : AddCells(page, 3, Size(10, 10))) cells.push_back(cell);
    cells.push_back(AddCells(outer, 1, Size(10, 10))[0]);

    std::vector<int> reached;
    for (const auto [from, key] : kSteps) {
      Focus(*cells[from]);
      reached.push_back(FocusPath(cells, {key})[0]);
    }
    EXPECT_EQ(reached, expected) << "mode " << static_cast<int>(mode);
    outer.GetElement()->RemoveFromParent();
  }
}

TEST_F(PageTest, ATopLevelPageWrapsAndSkipsWhatCannotBeFocused) {
  auto& page = Add<CPageContainer>(Content(), Size(400, 300));
  const auto cells = AddCells(page, 4, Size(10, 10));
  SetState(*cells[1], ControlState::Grayed);
  SetState(*cells[3], ControlState::Hidden);
  page.OnCommand(NAV_DOWN);
  EXPECT_EQ(FocusedIndex(cells), 0) << "before the focus has been in the page";
  EXPECT_THAT(FocusPath(cells, {kDown, kDown, kUp}), ElementsAre(2, 0, 2));

  for (CControl* cell : cells) SetState(*cell, ControlState::Grayed);
  page.OnCommand(NAV_DOWN);
  EXPECT_EQ(FocusedIndex(cells), 2) << "the search ends";
}

TEST_F(PageTest, EndReachesTheLastRowOfAListInsideNestedPages) {
  auto& root = Add<CPageContainer>(Content(), Size(400, 300));
  Listen(root);
  GetCompositor().KeyTargetElement = root.GetElement();
  auto& list = Add<CVerticalListContainer>(root, Size(400, 100));
  AddCells(list, 9, Size(400, 30));
  const auto last = AddCells(Add<CPageContainer>(list, Size(400, 30)), 1, Size(10, 10));

  Act(SETUP_ACTION_END);
  Wait(200ms);
  EXPECT_EQ(FocusedIndex(last), 0);
  EXPECT_EQ(list.Content().GetY(), -200);

  list.GetElement()->RemoveFromParent();
  const auto loose = AddCells(root, 2, Size(10, 10));
  EXPECT_THAT(FocusPath(loose, {SETUP_ACTION_END}), ElementsAre(1));
  EXPECT_TRUE(events_.empty());
}

TEST_F(PageTest, ReportsUnclaimedKeysAndRefreshTicks) {
  auto& page = Add<CPageContainer>(Content(), Size(400, 300), {{RefreshPeriod, 2}});
  const ControlAttribute again[] = {{RefreshPeriod, 2}};
  page.SetAttributes(again);
  Listen(page);
  Focus(*AddCells(page, 1, Size(10, 10))[0]);

  Act(SETUP_ACTION_ESCAPE);
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].Code, CONTROL_EVENT_CANCEL);
  EXPECT_EQ(events_[0].Item, page.GetItem());

  events_.clear();
  Wait(1100ms);
  EXPECT_EQ(std::ranges::count(events_, CONTROL_EVENT_REFRESH, &Event::Code), 5);
}

TEST_F(PageTest, SlidesInFromTheRightOver400Ms) {
  auto& page = Add<CPageContainer>(Content(), Area(100, 50, 400, 300));
  CElement& element = *page.GetElement();
  page.BeginTransition();
  EXPECT_EQ(element.GetX(), 500);
  Wait(200ms);
  EXPECT_NEAR(element.GetX(), 450, 5) << "an eighth of the way at half the time";
  Wait(185ms);
  EXPECT_GT(element.GetX(), 100);
  EXPECT_FALSE(gPageTransitionIdle);
  Wait(25ms);
  EXPECT_EQ(PositionOf(element), (kit::Point{100, 50}));
  EXPECT_TRUE(gPageTransitionIdle);

  page.BeginTransition();
  Wait(100ms);
  page.BeginTransition();
  page.FinishTransition();
  EXPECT_EQ(element.GetX(), 100) << "a restarted slide still ends at the first rest position";
  EXPECT_TRUE(gPageTransitionIdle);
}

TEST_F(PageTest, AFadeEndsHiddenAndOpaque) {
  auto& page = Add<CPageContainer>(Content(), Area(100, 50, 400, 300));
  CElement& element = *page.GetElement();
  page.BeginTransition();
  Wait(100ms);
  element.SetVisible(false);
  page.FadeOut = true;
  page.BeginTransition();
  Wait(200ms);
  EXPECT_TRUE(element.GetVisible());
  EXPECT_NEAR(element.GetAlpha(), 223, 4);
  Wait(210ms);
  EXPECT_FALSE(element.GetVisible());
  EXPECT_EQ(element.GetAlpha(), 255);
  EXPECT_EQ(element.GetX(), 100) << "the slide that it cut off is not left half done";
  EXPECT_FALSE(page.FadeOut);
}

TEST_F(PageTest, TheFocusCirclesInAPopup) {
  auto& screen = Add<CPageContainer>(Content(), Size(400, 300));
  AddCells(screen, 1, Size(10, 10));
  auto& popup = Add<CPopupContainer>(screen, Size(400, 300));
  auto cells = AddCells(popup, 2, Size(10, 10));
  auto& hidden = Add<CPageContainer>(popup, Size(100, 100));
  AddCells(hidden, 1, Size(10, 10));
  hidden.SetState(ControlState::Hidden);
  cells.push_back(AddCells(popup, 1, Size(10, 10))[0]);

  Focus(*cells[0]);
  EXPECT_THAT(FocusPath(cells, {kUp, kLeft, kRight, kDown, kTabKey}), ElementsAre(2, 1, 2, 0, 1));

  popup.Slide({{0, 800}, {0, 0}}, {5, 5});
  Wait(200ms);
  EXPECT_NEAR(popup.GetElement()->GetY(), 700, 10);
  Wait(210ms);
  EXPECT_EQ(PositionOf(*popup.GetElement()), (kit::Point{5, 5}));
  EXPECT_FALSE(popup.IsSliding());
}

// The arrows lead on from a control that is grayed or hidden while it has the focus.
TEST_F(PageTest, TheArrowsLeaveAControlThatLosesItsPlaceInAPopup) {
  auto& popup = Add<CPopupContainer>(Content(), Size(400, 300));
  auto cells = AddCells(popup, 3, Size(10, 10));
  Focus(*cells[1]);
  SetState(*cells[1], ControlState::Grayed);
  EXPECT_THAT(FocusPath(cells, {kRight}), ElementsAre(2));
  Focus(*cells[1]);
  SetState(*cells[1], ControlState::Hidden);
  EXPECT_THAT(FocusPath(cells, {kLeft}), ElementsAre(0));
}

TEST_F(PageTest, TheSetupPageSwitchesTabsAndReportsTheFocusedItem) {
  auto& frame = Add<CQorvSetupPageContainer>(Content(), Size(800, 600));
  Listen(frame);
  auto& bar = Add<CHorizontalListContainer>(frame, Size(800, 30));
  const auto tabs = AddCells(bar, 3, Size(100, 30));
  auto& page = Add<CPageContainer>(frame, Area(0, 30, 800, 500));
  const auto rows = AddCells(Add<CVerticalListContainer>(page, Size(800, 500)), 2, Size(800, 30));
  Listen(*rows[1]);

  Focus(*tabs[1]);
  EXPECT_THAT(FocusPath(tabs, {kDown}), ElementsAre(1));
  EXPECT_TRUE(events_.empty());

  Focus(*rows[1]);
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].Code, CONTROL_EVENT_PAGE_SELECT);
  EXPECT_EQ(std::get<GuiItemRecord*>(events_[0].Value), rows[1]->GetItem());
  EXPECT_THAT(FocusPath(tabs, {kRight, kRight}), ElementsAre(2, 0));

  const ControlAttribute passOn[] = {{PassOnAtEnds, true}};
  bar.SetAttributes(passOn);
  EXPECT_THAT(FocusPath(tabs, {kLeft}), ElementsAre(0)) << "the key is not handed back for ever";
}

}  // namespace
}  // namespace qorv::test
