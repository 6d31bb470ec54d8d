#include "gui/controls/containers/tree_node_container.h"

#include "gui/controls/containers/vertical_list_container.h"
#include "tests/controls/container_fixture.h"

namespace qorv::test {
namespace {

using ::testing::ElementsAre;

constexpr auto kLeft = SETUP_ACTION_LEFT, kRight = SETUP_ACTION_RIGHT, kUp = SETUP_ACTION_UP,
               kDown = SETUP_ACTION_DOWN;
constexpr int kRow = 23;

//  0            the list shows four rows
//    1
//      2
//    3 (grayed)
//    4
//      5
//  6 to 11
class TreeTest : public ContainerTest {
 protected:
  void SetUp() override {
    ContainerTest::SetUp();
    list_ = &Add<CVerticalListContainer>(Content(), Size(320, 4 * kRow));
    for (const int parent : {-1, 0, 1, 0, 0, 4, -1, -1, -1, -1, -1, -1}) {
      const size_t index = nodes_.size();
      auto& node = Add<CTreeNodeContainer>(parent < 0 ? *list_ : *nodes_[parent], Size(300, 0),
                                           {{AutoSizeHeight, true},
                                            {FontSize, 14},
                                            {Focusable, true},
                                            {Expandable, index == 0 || index == 1 || index == 4}});
      nodes_.push_back(&node);
    }
    SetState(*nodes_[3], ControlState::Grayed);
    Focus(*nodes_[0]);
    Settle();
  }

  int RowsShown() const { return list_->Content().GetHeight() / kRow; }
  void Broadcast(Command command) {
    list_->GetElement()->BroadcastCommand(command);
    Settle();
  }

  CVerticalListContainer* list_;
  std::vector<CControl*> nodes_;
};

TEST_F(TreeTest, TheArrowsWalkWhatIsShown) {
  EXPECT_EQ(RowsShown(), 7);
  EXPECT_THAT(FocusPath(nodes_, {kUp, kDown, kUp, kRight, kDown, kDown, kRight, kDown, kDown}),
              ElementsAre(0, 6, 0, 0, 1, 4, 4, 5, 6));
  EXPECT_EQ(RowsShown(), 10);
  EXPECT_EQ(nodes_[6]->GetElement()->GetAbsY(), 3 * kRow) << "scrolled into view";
  EXPECT_THAT(FocusPath(nodes_, {kUp, kUp, kUp, kUp, kLeft, kDown}), ElementsAre(5, 4, 1, 0, 0, 6));
  EXPECT_EQ(RowsShown(), 7);
}

TEST_F(TreeTest, ARemovedNodeLeavesTheWalk) {
  Broadcast(NAV_EXPAND_ALL);
  nodes_[4]->GetElement()->RemoveFromParent();
  nodes_.erase(nodes_.begin() + 4, nodes_.begin() + 6);
  Focus(*nodes_[4]);
  EXPECT_THAT(FocusPath(nodes_, {kUp, kDown}), ElementsAre(2, 4));
  EXPECT_EQ(RowsShown(), 9);
}

TEST_F(TreeTest, PagingEndsAtTheEndsOfTheTree) {
  Broadcast(NAV_EXPAND_ALL);
  EXPECT_EQ(RowsShown(), 11);
  // Room below the last node, which no focus change can scroll to.
  Add<CControl>(*list_, Size(300, 500));
  constexpr auto kPageDown = SETUP_ACTION_PAGE_DOWN, kPageUp = SETUP_ACTION_PAGE_UP;
  EXPECT_THAT(FocusPath(nodes_, {kPageDown, kPageDown, kPageDown, kPageUp, kPageUp, kPageUp}),
              ElementsAre(8, 11, 11, 4, 0, 0));

  Focus(*nodes_[11]);
  Broadcast(NAV_COLLAPSE_ALL);
  EXPECT_EQ(list_->Content().GetY(), 0);
  EXPECT_FALSE(nodes_[0]->Focused) << "scrolled to, but not focused";
}

TEST_F(TreeTest, ClicksToggleAtTheLeftAndSelectAtTheRight) {
  Listen(*nodes_[0]);
  Click({21, 10});
  Click({277, 10});
  EXPECT_EQ(RowsShown(), 7);
  EXPECT_TRUE(events_.empty());

  Click({20, 10});
  EXPECT_EQ(RowsShown(), 9);
  Click({278, 10});
  Act(SETUP_ACTION_ENTER);
  ASSERT_EQ(events_.size(), 2u);
  for (const Event& event : events_) {
    EXPECT_EQ(event.Code, CONTROL_EVENT_SELECT);
    EXPECT_EQ(std::get<uint64_t>(event.Value), 0u);
  }
}

}  // namespace
}  // namespace qorv::test
