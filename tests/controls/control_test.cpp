#include "generated/image_ids.h"
#include "gui/controls/containers/box_container.h"
#include "gui/controls/containers/page_container.h"
#include "tests/controls/container_fixture.h"

namespace qorv::test {
namespace {

using ControlTest = ContainerTest;

TEST_F(ControlTest, ColourZeroKeepsThePanelsColour) {
  constexpr kit::Color kNormal = 0xFF111111, kFocused = 0xFF222222, kHover = 0xFF333333;
  auto& control = Add<CControl>(Content(), Size(100, 50),
                                {{BorderColor, kHover},
                                 {BorderColor, kNormal},
                                 {BorderColorFocused, kFocused},
                                 {BorderColorHover, kHover},
                                 {Focusable, true}});
  const auto border = [&] {
    control.UpdateVisualState();
    return control.BorderColor;
  };
  EXPECT_EQ(border(), kNormal);
  Focus(control);
  EXPECT_EQ(border(), kFocused);
  MoveTo({10, 10});
  EXPECT_EQ(border(), kFocused) << "hovered and focused has no colour of its own";
  MoveTo({500, 500});
  control.OnFocusOut();
  MoveTo({10, 10});
  EXPECT_EQ(border(), kHover);
  control.SetState(ControlState::Grayed);
  EXPECT_EQ(border(), kHover);
}

TEST_F(ControlTest, InsetsAndImagesDoNotDependOnTheOrderOfAttributes) {
  auto& late = Add<CControl>(Content(), Size(100, 50),
                             {{InsetX, 7}, {Image, ImageId::NodeAdd}, {ImageSet, kGuiImageFile}});
  auto& early = Add<CControl>(Content(), {},
                              {{InsetX, 7},
                               {Width, 100},
                               {Height, 50},
                               {ImageSet, kGuiImageFile},
                               {Image, ImageId::NodeAdd},
                               {ImageFocused, ImageId{}}});
  for (const CControl* control : {&late, &early}) {
    EXPECT_EQ(control->InnerElement().GetBounds(), Area(7, 0, 86, 50));
    ASSERT_NE(control->GetElement()->GetImage(), nullptr);
    EXPECT_EQ(control->GetElement()->GetImage(), IndexedImage{.Index = ImageId::NodeAdd}.Load());
  }
}

TEST_F(ControlTest, APressStartsTheFirstOfDragResizeAndFling) {
  auto& panel = Add<CControl>(Content(), Area(100, 100, 100, 50));
  const CElement& element = *panel.GetElement();
  panel.Draggable = panel.Resizable = panel.Flingable = true;
  Drag({110, 110}, {140, 130});
  EXPECT_EQ(element.GetBounds(), Area(130, 120, 100, 50));

  panel.Draggable = false;
  Drag({140, 130}, {160, 140});
  EXPECT_EQ(element.GetBounds(), Area(130, 120, 120, 60));

  panel.Resizable = false;
  Drag({140, 130}, {240, 130}, 10);
  Wait(2s);
  EXPECT_GT(element.GetX(), 230) << "it glides on";
}

// The sanitizers are the judge here.
TEST_F(ControlTest, AHandlerMayDestroyTheScreenThatCalledIt) {
  const auto build = [this](bool onRow) {
    auto& page = Add<CPageContainer>(Content(), Size(400, 300), {{RefreshPeriod, 1}});
    auto& row = Add<CBoxContainer>(page, Size(400, 40), {{BackgroundColorFocused, kit::kWhite}});
    const WeakRef<CControl> weak = &page;
    (onRow ? static_cast<CControl&>(row) : page).SetEventHandler([weak](auto&&...) {
      weak->GetElement()->RemoveFromParent();
      return false;
    });
    Focus(*AddCells(row, 1, Size(50, 20))[0]);
    return weak;
  };
  EXPECT_FALSE(build(true)) << "when the focus enters a row";

  const auto byKey = build(false);
  Act(SETUP_ACTION_ESCAPE);
  EXPECT_FALSE(byKey);

  const auto byTimer = build(false);
  static_cast<CPageContainer&>(*byTimer).BeginTransition();
  Wait(300ms);
  EXPECT_FALSE(byTimer);
  EXPECT_TRUE(gPageTransitionIdle) << "a page that goes in mid-slide must not block the screens";
}

}  // namespace
}  // namespace qorv::test
