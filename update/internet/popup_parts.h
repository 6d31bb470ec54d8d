// What the internet update's popups are made of.
#pragma once

#include <functional>

#include "setupapp/theme/dialog_parts.h"

namespace qorv {

// The content lies between these, in screen coordinates.
inline constexpr int kStepLeft = kDialogLeft;
inline constexpr int kStepWidth = kDialogWidth;
inline constexpr int kStepContentTop = 332;

// A dialog with a title and one line beneath it.
ScreenRecord UpdateStepDialog(StringId title, StringId subtitle);
ScreenRecord LeftStepButton(StringId caption, ScreenRecord::Action action);
ScreenRecord RightStepButton(StringId caption, ScreenRecord::Action action);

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
