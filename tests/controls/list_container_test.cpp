/*
 * Scrolls vertical and horizontal lists by keys and by pointer and checks both the scroll offset
 * and the focused child. Scrolling takes time, so the helpers wait 120 milliseconds before they
 * read the offset, and drags that run past a limit get three seconds to come to rest. The vertical
 * tests share one list whose 600 pixels of rows show through a height of 100, which makes 500 the
 * furthest scroll. The horizontal tests build their own bars.
 */
#include "gui/controls/containers/horizontal_list_container.h"
#include "gui/controls/containers/page_container.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "tests/controls/container_fixture.h"

namespace qorv::test {
namespace {

using ::testing::ElementsAre;

// Twenty rows of 30 pixels, of which the list shows three and a third.
class VerticalListTest : public ContainerTest {
 protected:
  void SetUp() override {
    ContainerTest::SetUp();
    auto& page = Add<CPageContainer>(Content(), Size(800, 600));
    list_ = &Add<CVerticalListContainer>(page, Area(0, 200, 300, 100));
    rows_ = AddCells(*list_, 20, Size(280, 30));
    Focus(*rows_[0]);
    Settle();
  }

  int Scrolled() {
    Wait(120ms);
    // The content moves up under the list, so its Y is negative and the result positive.
    return -list_->Content().GetY();
  }

  CVerticalListContainer* list_;
  std::vector<CControl*> rows_;
};

TEST_F(VerticalListTest, KeysMoveTheFocusAndScrollToIt) {
  SetState(*rows_[1], ControlState::Grayed);
  SetState(*rows_[19], ControlState::Grayed);
  // An arrow scrolls just far enough to show the new row: row 3 ends at 120, so by 20. Page down
  // brings the row cut by the lower edge to the top: at 120 that edge is at 220, inside row 7,
  // which starts at 210. Grayed row 1 is passed over, and End stops at row 18 yet scrolls to the
  // very end.
  const struct {
    SetupActionCode Key;
    int Row, Scrolled;
  } steps[] = {
      {SETUP_ACTION_PAGE_UP, 0, 0},      {SETUP_ACTION_DOWN, 2, 0},
      {SETUP_ACTION_DOWN, 3, 20},        {SETUP_ACTION_PAGE_DOWN, 5, 120},
      {SETUP_ACTION_PAGE_DOWN, 8, 210},  {SETUP_ACTION_PAGE_UP, 4, 110},
      {SETUP_ACTION_UP, 3, 90},          {SETUP_ACTION_END, 18, 500},
      {SETUP_ACTION_PAGE_DOWN, 18, 500}, {SETUP_ACTION_DOWN, 18, 500},
      {SETUP_ACTION_HOME, 0, 0},         {SETUP_ACTION_UP, 0, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(&step - steps);
    Act(step.Key);
    EXPECT_EQ(Scrolled(), step.Scrolled);
    EXPECT_EQ(FocusedIndex(rows_), step.Row);
  }
}

TEST_F(VerticalListTest, AShortPageNeverScrollsPastTheLastRow) {
  // The edge cuts a row 71 pixels down, and only 61 are left to scroll.
  list_->Content().SetY(-439);
  Act(SETUP_ACTION_PAGE_DOWN);
  EXPECT_EQ(Scrolled(), 500);
}

TEST_F(VerticalListTest, ScrollingKeepsUpWithAHeldKey) {
  for (int i = 0; i < 12; ++i) {
    Act(SETUP_ACTION_DOWN);
    Wait(20ms);
  }
  // The list ends at 300, so the focused row may at most stand just below it. At rest, row 12 ends
  // at 390 - 290 = 100, right at the lower edge.
  EXPECT_LE(rows_[12]->GetElement()->GetAbsY(), 300) << "never more than one row behind";
  EXPECT_EQ(Scrolled(), 290);
}

TEST_F(VerticalListTest, PagesThroughARowTallerThanTheList) {
  rows_[0]->GetElement()->SetHeight(250);
  Act(SETUP_ACTION_PAGE_DOWN);
  // Row 0 covers the whole view, so no other row can start the next page and the step is the
  // list's own height.
  EXPECT_EQ(Scrolled(), 100);
  Act(SETUP_ACTION_PAGE_UP);
  EXPECT_EQ(Scrolled(), 0);
}

TEST_F(VerticalListTest, ShowsARowThatAScreenFocusesOrAppends) {
  Focus(*rows_[10]);
  rows_[10]->GetElement()->SendCommandToAncestor(NAV_SHOW_FOCUSED);
  // Read without a wait, so this scroll has to happen at once: row 10 ends at 330, and 330 - 100 =
  // 230.
  EXPECT_EQ(list_->Content().GetY(), -230);

  list_->OnKey(SETUP_ACTION_SELECT_LAST);
  EXPECT_EQ(Scrolled(), 500);
  // The last row becomes the list's current child, while the focus stays on row 10.
  EXPECT_EQ(list_->GetElement()->GetActiveChild(), rows_[19]->GetElement());
  EXPECT_EQ(FocusedIndex(rows_), 10);
  EXPECT_FALSE(rows_[19]->Focused);
}

TEST_F(VerticalListTest, ClosesUpWhenRowsGo) {
  Act(SETUP_ACTION_END);
  Wait(120ms);
  rows_[19]->GetElement()->RemoveFromParent();
  rows_.pop_back();
  SetState(*rows_[18], ControlState::Hidden);
  SetState(*rows_[0], ControlState::Hidden);
  // A hidden row takes no room: row 1 moves up to the top, and the 17 rows left set a new limit
  // for the scroll.
  EXPECT_EQ(rows_[1]->GetElement()->GetY(), 0);
  EXPECT_EQ(Scrolled(), 17 * 30 - 100);
  EXPECT_TRUE(list_->OnKey(SETUP_ACTION_UP)) << "the current row is gone";
}

TEST_F(VerticalListTest, ThePointerDragsTheRowsOrTheThumb) {
  Drag({100, 280}, {100, 230});
  EXPECT_EQ(Scrolled(), 50);
  // Pulls the content far below its start, from where it has to come back to 0.
  Drag({100, 210}, {100, 700}, 10);
  Wait(3s);
  EXPECT_EQ(Scrolled(), 0);

  EXPECT_EQ(ColorAt(291, 205), kit::kWhite);
  // One pixel to the left of where the thumb is grabbed further down.
  Drag({290, 205}, {290, 243});
  EXPECT_EQ(Scrolled(), 0) << "beside the thumb the content is dragged, here against its limit";
  Wait(3s);
  Drag({291, 205}, {291, 243}, 10);
  Wait(3s);
  EXPECT_EQ(Scrolled(), 50);
  MoveTo({700, 700});
  // The thumb has moved down with the scroll, so its old place is black and the one 15 pixels
  // lower is white.
  EXPECT_EQ(ColorAt(291, 205), kit::kBlack);
  EXPECT_EQ(ColorAt(291, 220), kit::kWhite);
}

TEST_F(VerticalListTest, ContentOnePixelTooTallStillHasALimit) {
  list_->GetElement()->SetHeight(599);
  // 400 pixels of drag meet a single pixel of scroll.
  Drag({100, 700}, {100, 300});
  Wait(3s);
  EXPECT_THAT(Scrolled(), testing::AnyOf(1, 2));
}

class Tab final : public CControl {
 public:
  using CControl::CControl;
  bool OnKey(SetupActionCode action) override {
    // Counts the ENTER actions and then hands them on, so the base class still acts on them.
    Activations += action == SETUP_ACTION_ENTER;
    return CControl::OnKey(action);
  }
  int Activations = 0;
};

using HorizontalListTest = ContainerTest;

TEST_F(HorizontalListTest, WrapsScrollsAndActivates) {
  auto& bar = Add<CHorizontalListContainer>(Content(), Size(250, 30),
                                            {{ListGap, 10}, {SelectOnFocus, true}});
  auto tabs = AddCells(bar, 3, Size(100, 30));
  auto& last = Add<Tab>(bar, Size(100, 30), {{Focusable, true}});
  tabs.push_back(&last);
  const auto step = [&](SetupActionCode key) {
    bar.OnKey(key);
    Wait(120ms);
    return std::pair(FocusedIndex(tabs), bar.GetChildContainer()->GetX());
  };
  EXPECT_EQ(step(SETUP_ACTION_RIGHT), std::pair(0, 0)) << "before the focus has been in the row";
  EXPECT_EQ(step(SETUP_ACTION_RIGHT), std::pair(1, 0));
  // The four tabs end at 430 and the bar scrolls one gap further, to 440 - 250 = 190.
  EXPECT_EQ(step(SETUP_ACTION_END), std::pair(3, -190));
  // End only moves the focus here, while the later arrival by Left also activates the tab.
  EXPECT_EQ(last.Activations, 0);
  // Coming back to the first tab leaves a gap of 10 before it, where the bar began at 0.
  EXPECT_EQ(step(SETUP_ACTION_RIGHT), std::pair(0, 10));
  EXPECT_EQ(step(SETUP_ACTION_LEFT), std::pair(3, -190));
  EXPECT_EQ(last.Activations, 1);
  EXPECT_EQ(step(SETUP_ACTION_HOME), std::pair(0, 10));
}

TEST_F(HorizontalListTest, PassesLeftOnAtItsStart) {
  auto& page = Add<CPageContainer>(Content(), Size(800, 600));
  auto cells = AddCells(page, 1, Size(10, 10));
  auto& bar = Add<CHorizontalListContainer>(page, Size(250, 30), {{PassOnAtEnds, true}});
  // The page's own cell is index 0, and the two in the bar become 1 and 2.
  for (CControl* cell : AddCells(bar, 2, Size(100, 30))) cells.push_back(cell);
  Focus(*cells[2]);
  // Right at the bar's end changes nothing, and Left at its start reaches the page's cell.
  EXPECT_THAT(FocusPath(cells, {SETUP_ACTION_RIGHT, SETUP_ACTION_LEFT, SETUP_ACTION_LEFT}),
              ElementsAre(2, 1, 0));
}

}  // namespace
}  // namespace qorv::test
