// The pieces that every dialog is made of.
#pragma once

#include "setupapp/model/screen_record.h"
#include "setupapp/theme/styles.h"

namespace qorv {

inline constexpr int kDialogTop = 229;
// Every dialog's content lies in one column, and its buttons end at that column's right edge.
inline constexpr int kDialogLeft = 225;
inline constexpr int kDialogWidth = 565;
inline constexpr int kFirstButtonX = 520;
inline constexpr int kLastButtonX = 660;

constexpr auto DialogArea(int top, int height) {
  return Area(kDialogLeft, top, kDialogWidth, height);
}

// A popup that dims the screen and lays a band of the given height across it. Its children use
// screen coordinates.
ScreenRecord Dialog(int height, int top = kDialogTop);

template <typename Text>
ScreenRecord DialogTitle(Text text) {
  return Label(std::move(text), DialogArea(kDialogTop + 10, 32), style::kTitle, style::kMiddle);
}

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
