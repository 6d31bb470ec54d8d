#pragma once

#include <cstdint>

namespace qorv {

// The attribute halves that the text-mode controls draw with.
struct ControlColors {
  uint8_t TextBackground, TextForeground;
  uint8_t TabBackground, TabForeground;  // the selected tab
  uint8_t FocusBackground, FocusForeground;
  uint8_t Background, Foreground;
  uint8_t EditBackground;
  uint8_t PromptFocusForeground, PromptForeground;
  uint8_t BarBackground, BarForeground;
  uint8_t PopupForeground, PopupBackground;
};

// A frame of the text front end changes these while it makes its controls.
extern ControlColors gDefaultControlColors;

// The default element of HOOK_GET_CONTROL_COLORS.
void GetDefaultControlColors(ControlColors& colors);
// What the hook gives.
ControlColors InvokeGetControlColorsHook();

}  // namespace qorv
