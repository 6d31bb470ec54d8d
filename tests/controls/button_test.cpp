#include "generated/image_ids.h"
#include "gui/controls/widgets/clock_display.h"
#include "gui/controls/widgets/icon_button.h"
#include "gui/controls/widgets/list_item.h"
#include "gui/controls/widgets/parts.h"
#include "gui/controls/widgets/picture_button.h"
#include "gui/controls/widgets/toggle_switch.h"
#include "tests/controls/controls_fixture.h"

namespace qorv::test {
namespace {

constexpr Place kPlace{100, 100, 200, 36};
constexpr kit::Point kElsewhere{900, 700};

class Button : public ControlsTest {
 protected:
  // A click and Enter, first on the normal and then on the grayed control.
  template <class Control>
  std::string EventsOfActivating() {
    gallery_.NewPage();
    auto& control = AddFocused<Control>(FocusableLook(), TextBinding(u"Text"), kPlace);
    TakeEvents();
    std::string events;
    for (const ControlState state : {ControlState::Normal, ControlState::Grayed}) {
      control.SetState(state);
      Click(PointIn(control, 10, 10));
      Key(kEnter);
      events += TakeEvents() + "|";
    }
    return events;
  }
};

TEST_F(Button, EachClassAnswersClickAndEnterInItsOwnWay) {
  EXPECT_EQ(EventsOfActivating<CPushButton>(), "select, select||");
  EXPECT_EQ(EventsOfActivating<CPictureButton>(), "select, select||");
  EXPECT_EQ(EventsOfActivating<CClockDisplay>(), "select, select||");
  EXPECT_EQ(EventsOfActivating<CActionListItem>(), "select, select|select|");
  EXPECT_EQ(EventsOfActivating<CCrossFadeButton>(), "select||");
  EXPECT_EQ(EventsOfActivating<CTextLabel>(), "label||");
  EXPECT_EQ(EventsOfActivating<CIconButton>(), "||");
}

TEST_F(Button, ReportsThePointerAndTheFocusInOrder) {
  auto& tab = AddFocused<CPushButton>({{Id::ActivateOnFocus, true}}, {}, {400, 100, 100, 30});
  auto& button = gallery_.Add<CPushButton>(kPlace, {{Id::NotifyHover, true}});
  EXPECT_EQ(TakeEvents(), "select");
  MoveTo(PointIn(button, 5, 5));
  Click(CenterOf(button));
  EXPECT_EQ(TakeEvents(), "hover 0, focus-out 0, focus-in 1, unhover 1, select");
  Click(CenterOf(tab));
  EXPECT_EQ(TakeEvents(), "unhover 1, unhover 1, focus-out 0, select");
}

TEST_F(Button, WithoutFocusReportsOnlyWhenAskedTo) {
  for (const bool asked : {false, true}) {
    gallery_.NewPage();
    Click(CenterOf(gallery_.Add<CPushButton>(
        kPlace, {{Id::Focusable, false}, {Id::SelectWhenUnfocusable, asked}})));
    EXPECT_EQ(TakeEvents(), asked ? "select" : "");
  }
}

TEST_F(Button, IconButtonHasItsOwnKeysAndZone) {
  auto& button = AddFocused<CIconButton>(RowLook(), TextBinding(u"Text"), kPlace);
  Keys({ScanCode::F4, ScanCode::Delete});
  EXPECT_EQ(TakeEvents(), "select 3, select 0");
  for (const int x : {200 - 23, 200 - 22}) {
    Click(PointIn(button, x, 10));
    PointerState state = At(PointIn(button, x, 10));
    state.Auxiliary = true;
    Pointer(state);
    ReleaseAt(PointIn(button, x, 10));
    EXPECT_EQ(TakeEvents(), x == 200 - 23 ? "select 3" : "select 0");
  }
}

// The setup application may give a control new attributes while it answers the control's event.
TEST_F(Button, ShowTheLookThatTheirActivationLeft) {
  const Look unlit = {
      {Id::Focusable, true}, {Id::Image, ImageId::SpinUp}, {Id::ImageFocused, ImageId::SpinUpHot}};
  const Look lit = {{Id::Focusable, true},
                    {Id::Image, ImageId::SpinDown},
                    {Id::ImageFocused, ImageId::SpinDownHot}};
  const Look brighter = RowLook() + Look{{Id::TextColorFocused, kit::kWhite}};
  const auto answerWith = [this](const Look& look) {
    gallery_.OnEvent = [&look](CControl& control, ControlEventCode code, const ControlEventValue&) {
      if (code == CONTROL_EVENT_SELECT) control.SetAttributes(look);
    };
  };

  auto& picture = AddFocused<CPictureButton>(unlit, TextBinding(u"Text"), kPlace);
  answerWith(lit);
  Key(kEnter);
  EXPECT_EQ(picture.GetChildContainer()->GetImage(),
            IndexedImage{.Index = ImageId::SpinDownHot}.Load());

  auto& row = AddFocused<CIconButton>(RowLook(), TextBinding(u"Text"), {100, 200, 200, 36});
  answerWith(brighter);
  Key(ScanCode::F4);
  EXPECT_EQ(row.Caption().GetElement()->GetForegroundColor(), kit::kWhite);
}

TEST_F(Button, ImageBoxDropsItsHoverImageWhenThePointerLeaves) {
  const Look look = {{Id::Image, ImageId::SpinUp}, {Id::ImageHover, ImageId::SpinDownHot}};
  auto& box = gallery_.Add<CImageBox>(kPlace, look);
  const CElement& overlay = *box.GetChildContainer()->GetNextSibling();
  MoveTo(CenterOf(box));
  EXPECT_TRUE(overlay.GetShowImage());
  MoveTo(kElsewhere);
  EXPECT_FALSE(overlay.GetShowImage());
  MoveTo(CenterOf(box));
  EXPECT_TRUE(overlay.GetShowImage());
}

TEST_F(Button, CutsACaptionThatItsWidthCannotHoldAndShowsItWholeOnceItCan) {
  constexpr std::u16string_view kLong = u"Network drive 1 behind the second storage controller";
  auto& button =
      AddFocused<CPushButton>(FocusableLook(), TextBinding(std::u16string(kLong)), kPlace);
  const auto shown = [&] { return button.Caption().GetText(); };
  EXPECT_TRUE(shown().starts_with(u"Network drive") && shown().ends_with(u"..."));
  const kit::Rect caption = button.Caption().GetElement()->GetBounds();
  EXPECT_LE(caption.Left + TextWidthOf(button.Caption()), button.GetElement()->GetBounds().Right);

  SetElementWidth(*button.GetElement(), 900);
  EXPECT_EQ(shown(), kLong);
}

TEST_F(Button, SwitchAsksForTheHalfThatItIsNotIn) {
  auto& toggle = AddFocused<CToggleSwitch>(FocusableLook(), {ValueKind::Boolean, 0U}, kPlace);
  for (const int x : {150, 50, 50, 150}) Click(PointIn(toggle, x, 10));
  Key(kEnter);
  MoveTo(kElsewhere);
  EXPECT_EQ(TakeEvents(), "hover 0, select 1, select 0, select 1, unhover 1");

  toggle.SetEventHandler(nullptr);
  Key(kEnter);
  EXPECT_TRUE(toggle.IsOn());
}

}  // namespace
}  // namespace qorv::test
