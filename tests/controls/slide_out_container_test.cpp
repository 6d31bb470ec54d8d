#include "gui/controls/containers/slide_out_container.h"

#include "gui/controls/containers/page_container.h"
#include "tests/controls/container_fixture.h"

namespace qorv::test {
namespace {

using ::testing::ElementsAre;
using SlideOutTest = ContainerTest;

TEST_F(SlideOutTest, SlidesInAtTheCornerAndOutToTheLeft) {
  auto& page = Add<CPageContainer>(Content(), Area(100, 0, 900, 700));
  auto cells = AddCells(page, 1, Size(10, 10));
  auto& strip = Add<CSlideOutContainer>(page, Area(500, 100, 100, 300),
                                        {{Orientation, ListOrientation::Column}, {ListGap, 10}});
  for (CControl* cell : AddCells(strip, 3, Size(100, 40))) cells.push_back(cell);
  SetState(*cells[2], ControlState::Grayed);
  const CElement& panel = *strip.GetChildContainer();

  Focus(*cells[1]);
  EXPECT_EQ(FocusedIndex(cells), -1) << "not while the panel is away";
  MoveTo({679, 100});
  MoveTo({680, 121});
  EXPECT_FALSE(panel.GetVisible());

  MoveTo({680, 120});
  Wait(350ms);
  EXPECT_NEAR(panel.GetAbsX(), 687, 2);
  Wait(360ms);
  EXPECT_EQ(panel.GetAbsX(), 600);
  Focus(*cells[1]);
  EXPECT_THAT(FocusPath(cells, {SETUP_ACTION_UP, SETUP_ACTION_DOWN, SETUP_ACTION_DOWN}),
              ElementsAre(1, 3, 3));

  MoveTo({650, 350});
  MoveTo({650, 500});
  Wait(710ms);
  EXPECT_TRUE(panel.GetVisible()) << "left downwards";

  MoveTo({650, 110});
  MoveTo({590, 110});
  Wait(710ms);
  EXPECT_FALSE(strip.GetElement()->GetVisible());
  EXPECT_EQ(FocusedIndex(cells), 0);
}

}  // namespace
}  // namespace qorv::test
