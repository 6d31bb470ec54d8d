// What the internet update's popups are made of.
#pragma once

#include <functional>

#include "setupapp/theme/dialog_parts.h"

namespace qorv {

// The content lies between these, in screen coordinates.
inline constexpr int kStepLeft = kDialogLeft;
inline constexpr int kStepWidth = kDialogWidth;
inline constexpr int kStepContentTop = 332;
// Where the buttons of a step with the most content lie. A step with less lifts them, and its
// band ends as far below them.
inline constexpr int kStepButtonTop = 534;

// A dialog with a title and one line beneath it.
ScreenRecord UpdateStepDialog(StringId title, StringId subtitle, int buttonTop = kStepButtonTop);
ScreenRecord LeftStepButton(StringId caption, ScreenRecord::Action action,
                            int buttonTop = kStepButtonTop);
ScreenRecord RightStepButton(StringId caption, ScreenRecord::Action action,
                             int buttonTop = kStepButtonTop);

// A picture button that the first press chooses and the second takes.
struct Choice {
  StringId Caption;
  ImageId Image;
  ImageId LitImage;
  ScreenRecord::Action Press;
  std::function<bool()> IsChosen;
};

// Adds the buttons in a row, each with a mark that shows while it is the chosen one.
void AddChoices(ScreenRecord& dialog, std::initializer_list<Choice> choices);

}  // namespace qorv
