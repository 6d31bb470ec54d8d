#include "engine/popups/control_colors.h"

#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/screen/text_attribute.h"

namespace qorv {

using namespace text_color;

ControlColors gDefaultControlColors{
    .TextBackground = kOnGrey,
    .TextForeground = kDarkGrey,
    .TabBackground = kOnGrey,
    .TabForeground = kBlue,
    .FocusBackground = kOnGrey,
    .FocusForeground = kWhite,
    .Background = kOnGrey,
    .Foreground = kBlue,
    .EditBackground = kOnGrey,
    .PromptFocusForeground = kWhite,
    .PromptForeground = kBlue,
    .BarBackground = kOnBlue,
    .BarForeground = kWhite,
    .PopupForeground = kWhite,
    .PopupBackground = kOnBlue,
};

void GetDefaultControlColors(ControlColors& colors) { colors = gDefaultControlColors; }

ControlColors InvokeGetControlColorsHook() {
  ControlColors colors{};
  CallHook<GetDefaultControlColors>(HOOK_GET_CONTROL_COLORS, colors);
  return colors;
}

}  // namespace qorv
