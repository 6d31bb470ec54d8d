#include "setupapp/theme/dialog_parts.h"

namespace qorv {

ScreenRecord Dialog(int height, int top) {
  return Popup().Holding(Plate(theme::kShade, FullScreen()),
                         Plate(theme::kSurface, Area(0, top, kGuiDesignWidth, height)),
                         Plate(theme::kAccent, Area(0, top - 1, kGuiDesignWidth, 2)),
                         Rule(0, top + height - 1, kGuiDesignWidth));
}

ScreenRecord DialogButton(StringId caption, ScreenRecord::Action action, int x, int y) {
  return Button(caption, std::move(action), At(x, y), style::kDialogButton);
}

ScreenRecord Rule(int x, int y, int width) { return Plate(theme::kLine, Area(x, y, width, 1)); }

}  // namespace qorv
