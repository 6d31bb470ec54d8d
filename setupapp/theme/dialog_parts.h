// The pieces that every dialog is made of.
#pragma once

#include "setupapp/model/screen_record.h"
#include "setupapp/theme/styles.h"

namespace qorv {

inline constexpr int kDialogTop = 229;

// A popup that dims the screen and lays a band of the given height across it. Its children use
// screen coordinates.
ScreenRecord Dialog(int height, int top = kDialogTop);

ScreenRecord DialogButton(StringId caption, ScreenRecord::Action action, int x, int y);

// A button that is only a symbol. `styles` give its place and size.
template <typename... Styles>
ScreenRecord SymbolButton(ImageId normal, ImageId lit, ScreenRecord::Action action,
                          const Styles&... styles) {
  return ScreenRecord(ControlClassCode::PushButton, styles..., Images(normal, lit, lit))
      .OnSelect(std::move(action));
}

// A horizontal hairline.
ScreenRecord Rule(int x, int y, int width);

}  // namespace qorv
