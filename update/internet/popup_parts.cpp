#include "update/internet/popup_parts.h"

#include "setupapp/model/screen.h"

namespace qorv {
namespace {

constexpr int kDialogHeight = 350;

constexpr int kChoiceWidth = 176;
constexpr int kChoiceHeight = 132;
constexpr int kChoiceGap = 16;
constexpr int kChoiceTop = kStepContentTop + 14;
constexpr int kButtonFrame = 2;
constexpr int kMarkGap = 4;
constexpr int kMarkHeight = 4;

constexpr auto kChoiceButton = Layout(
    PictureSize(kChoiceWidth, kChoiceHeight), Inset(4, 12), FontSize(theme::kSmallSize),
    Rounded(theme::kCornerRadius), AlignCaption(Along::Centre, Along::End),
    TextColors({theme::kText, theme::kAccent, theme::kDisabled, theme::kText, theme::kAccent}),
    Borders({theme::kLine, theme::kAccent, theme::kRaised, theme::kAccent, theme::kAccent}),
    Fills({theme::kRaised, theme::kFocusFill, theme::kSurface, theme::kRaisedHover,
           theme::kFocusFill}));

}  // namespace

ScreenRecord UpdateStepDialog(StringId title, StringId subtitle, int buttonTop) {
  return Dialog(kDialogHeight - (kStepButtonTop - buttonTop))
      .Holding(DialogTitle(title),
               Label(subtitle, Area(kStepLeft, 272, kStepWidth, 44), style::kBody, style::kMiddle),
               Rule(kStepLeft, 319, kStepWidth));
}

ScreenRecord LeftStepButton(StringId caption, ScreenRecord::Action action, int buttonTop) {
  return DialogButton(caption, std::move(action), kFirstButtonX, buttonTop);
}

ScreenRecord RightStepButton(StringId caption, ScreenRecord::Action action, int buttonTop) {
  return DialogButton(caption, std::move(action), kLastButtonX, buttonTop);
}

void AddChoices(ScreenRecord& dialog, std::initializer_list<Choice> choices) {
  constexpr int kPitch = kChoiceWidth + kChoiceGap;
  int x = kStepLeft + (kStepWidth + kChoiceGap - static_cast<int>(choices.size()) * kPitch) / 2;
  for (const Choice& choice : choices) {
    const auto press = [action = choice.Press] {
      action();
      if (gShownScreen) RefreshNodeTree(*gShownScreen);
    };
    dialog.Add(Button(choice.Caption, press, At(x, kChoiceTop), kChoiceButton,
                      Images(choice.Image, choice.LitImage, choice.LitImage)));
    dialog.Add(Plate(theme::kAccent, At(x + kButtonFrame, kChoiceTop + kChoiceHeight + kMarkGap),
                     PictureSize(kChoiceWidth - 2 * kButtonFrame, kMarkHeight))
                   .WithState([isChosen = choice.IsChosen] {
                     return isChosen() ? ControlState::Normal : ControlState::Hidden;
                   }));
    x += kPitch;
  }
}

}  // namespace qorv
