/*
 * Drags children about in a reorderable list and in a flow container, then checks where they
 * stand, what order is reported and where the keys take the focus. The tests index entries in the
 * sequence in which they were made, while the list's event gives their ids by place. A drag is
 * either one helper call or separate presses, which let a test look at the layout while the button
 * is still down.
 */
#include "gui/controls/containers/flow_container.h"
#include "gui/controls/containers/page_container.h"
#include "gui/controls/containers/reorder_list_container.h"
#include "tests/controls/container_fixture.h"

namespace qorv::test {
namespace {

using ::testing::ElementsAre;

class ReorderListTest : public ContainerTest {
 protected:
  // Entry i stands at 5 + 22 i, and is 20 high.
  void BuildColumn(size_t count, EntryOrder ids, int height = 700) {
    page_ = &Add<CPageContainer>(Content(), Size(1024, 768));
    list_ = &Add<CReorderListContainer>(
        *page_, Size(300, height),
        {{Orientation, ListOrientation::Column}, {ListStartOffset, 5}, {ListGap, 2}});
    entries_ = AddCells(*list_, count, Size(200, 20));
    list_->SetData(std::move(ids));
    Listen(*list_);
    Settle();
  }

  // Gives the order that is reported.
  EntryOrder Move(int from, int to) {
    events_.clear();
    // Aims at the middle of a place, 15 being 5 plus half of 20. The 70 pixels sideways must make
    // no difference.
    Drag({50, 15 + 22 * from}, {120, 15 + 22 * to});
    EXPECT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_.at(0).Code, CONTROL_EVENT_SELECT);
    return std::get<EntryOrder>(events_.at(0).Value);
  }

  CPageContainer* page_;
  CReorderListContainer* list_;
  std::vector<CControl*> entries_;
};

TEST_F(ReorderListTest, TwelveEntriesAreReorderedWithNoneLost) {
  BuildColumn(12, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
  EXPECT_EQ(list_->GetChildContainer()->GetHeight(), 12 * 22 - 2 + 2 * 5);
  EXPECT_THAT(Move(11, 0), ElementsAre(21, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20));
  // Place 30 lies far below the last entry, so id 10 simply becomes the last one.
  EXPECT_THAT(Move(1, 30), ElementsAre(21, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 10));
  EXPECT_THAT(Move(4, 5), ElementsAre(21, 11, 12, 13, 15, 14, 16, 17, 18, 19, 20, 10));
  // A drop at its own place still reports the order.
  EXPECT_THAT(Move(7, 7), ElementsAre(21, 11, 12, 13, 15, 14, 16, 17, 18, 19, 20, 10));

  // Listed by entry, not by place: entry 0 went last, to 5 + 22 * 11 = 247, and entry 11 first, to
  // 5.
  EXPECT_THAT(Positions(entries_, Axis::Vertical),
              ElementsAre(247, 27, 49, 71, 115, 93, 137, 159, 181, 203, 225, 5));
  EXPECT_THAT(Positions(entries_, Axis::Horizontal), testing::Each(0));
  Focus(*entries_[3]);
  EXPECT_THAT(FocusPath(entries_, {SETUP_ACTION_DOWN, SETUP_ACTION_DOWN, SETUP_ACTION_HOME,
                                   SETUP_ACTION_END}),
              ElementsAre(5, 4, 11, 0));
}

TEST_F(ReorderListTest, ATallColumnHasAScrollBarAndTheDroppedEntryTakesTheFocus) {
  BuildColumn(12, {}, 100);
  EXPECT_EQ(ColorAt(291, 5), kit::kWhite);
  Focus(*entries_[0]);
  Move(2, 0);
  EXPECT_EQ(FocusedIndex(entries_), 2);
}

TEST_F(ReorderListTest, TheFocusOrderOfALongListFollowsToo) {
  BuildColumn(30, {});
  Move(0, 29);
  Focus(*entries_[29]);
  EXPECT_EQ(CControl::QueryFocusable(FocusQuery::NextEnabled), entries_[0]->GetElement());
}

TEST_F(ReorderListTest, RepeatedIdsAndEntriesWithoutAControlSurvive) {
  // Five ids meet four entries, so the 9 has no control and must still be reported.
  BuildColumn(4, {7, 7, 3, 7, 9});
  SetState(*entries_[1], ControlState::Hidden);
  // Places on screen count only visible entries, so place 1 is the 3 and not the hidden 7.
  EXPECT_THAT(Move(1, 0), ElementsAre(3, 7, 7, 7, 9));

  entries_[3]->GetElement()->RemoveFromParent();
  // The id of the removed entry goes too, and the 3 passes the hidden 7 along with the visible
  // one.
  EXPECT_THAT(Move(0, 1), ElementsAre(7, 7, 3, 9));
}

TEST_F(ReorderListTest, ALayoutInMidDragChangesNothing) {
  BuildColumn(3, {3, 1, 2});
  MoveTo({50, 15});
  PressAt({50, 15});
  PressAt({50, 19});
  // The new width brings on a layout while entry 0 hangs 4 pixels below its place, at 9 instead of
  // 5.
  entries_[1]->GetElement()->SetWidth(150);
  EXPECT_THAT(Positions(entries_, Axis::Vertical), ElementsAre(9, 27, 49));
  ReleaseAt(GetGuiApplication().GetPointerPosition());
  EXPECT_THAT(Positions(entries_, Axis::Vertical), ElementsAre(5, 27, 49));
  EXPECT_THAT(std::get<EntryOrder>(events_.at(0).Value), ElementsAre(3, 1, 2));
}

TEST_F(ReorderListTest, ARowScrollsByKeysAndReordersWhileScrolled) {
  auto& row = Add<CReorderListContainer>(Content(), Size(250, 50),
                                         {{Orientation, ListOrientation::Row}, {ListGap, 10}});
  const auto tiles = AddCells(row, 5, Size(100, 50));
  row.SetData(EntryOrder{5, 6, 7, 8, 9});
  Listen(row);
  Settle();
  row.OnKey(SETUP_ACTION_LEFT);
  Wait(120ms);
  EXPECT_EQ(FocusedIndex(tiles), 4) << "before the focus has been in the row";
  // The last tile starts at 440 and the row has scrolled by 300. That is 10 more than 540 - 250,
  // which leaves one gap to the right of the tile.
  EXPECT_EQ(tiles[4]->GetElement()->GetAbsX(), 140);

  Drag({200, 20}, {90, 45});
  EXPECT_THAT(std::get<EntryOrder>(events_.at(0).Value), ElementsAre(5, 6, 7, 9, 8));
  // Place 3 starts at 330, less the 300 that the row is still scrolled by.
  EXPECT_EQ(tiles[4]->GetElement()->GetBounds(), Area(30, 0, 100, 50));
}

using FlowTest = ContainerTest;

TEST_F(FlowTest, ChildrenSwapWithinTheirRowOnly) {
  auto& flow = Add<CFlowContainer>(Content(), Size(350, 200),
                                   {{MarginX, 10}, {MarginY, 10}, {SpacingX, 10}, {SpacingY, 10}});
  const auto tiles = AddCells(flow, 5, Size(100, 40));
  const auto columns = [&] { return Positions(tiles, Axis::Horizontal); };
  EXPECT_THAT(columns(), ElementsAre(10, 120, 230, 10, 120));

  // 59 pixels bring the right edge to 169, and the neighbour's middle is at 170. The 65 pixels of
  // the next drag reach 175 and swap the two.
  Drag({50, 30}, {109, 30});
  EXPECT_THAT(columns(), ElementsAre(10, 120, 230, 10, 120)) << "short of the neighbour's middle";

  MoveTo({50, 30});
  PressAt({50, 30});
  PressAt({115, 30});
  EXPECT_THAT(columns(), ElementsAre(75, 10, 230, 10, 120));
  PressAt({60, 30});
  EXPECT_THAT(columns(), ElementsAre(20, 120, 230, 10, 120));
  PressAt({900, 700});
  // The dragged tile is held inside the margins: 350 - 100 - 10 across and 200 - 40 - 10 down.
  EXPECT_EQ(PositionOf(*tiles[0]->GetElement()), (kit::Point{240, 150}));
  ReleaseAt(GetGuiApplication().GetPointerPosition());
  // Another layout places the tiles by their stored order, so the swap has to be in that order and
  // not just in the positions.
  flow.GetChildContainer()->DoLayout();
  EXPECT_THAT(columns(), ElementsAre(230, 10, 120, 10, 120));
  EXPECT_THAT(Positions(tiles, Axis::Vertical), ElementsAre(10, 10, 10, 60, 60));
}

TEST_F(FlowTest, TheArrowsFollowTheNewOrder) {
  auto& flow = Add<CFlowContainer>(Content(), Size(1000, 50));
  const auto tiles = AddCells(flow, 12, Size(60, 40));
  Drag({690, 20}, {30, 20}, 22);  // Stops on every middle.
  Focus(*tiles[1]);
  // The order is now 11, 0, 1 and so on up to 10, so Left from tile 1 passes 0, reaches 11 and
  // stays there.
  EXPECT_THAT(
      FocusPath(tiles, {SETUP_ACTION_LEFT, SETUP_ACTION_LEFT, SETUP_ACTION_LEFT, SETUP_ACTION_END}),
      ElementsAre(0, 11, 11, 10));
}

}  // namespace
}  // namespace qorv::test
