#pragma once

#include "gui/runtime/widget.h"

namespace qorv {

enum class CursorShape { Arrow, Clickable };

// Builds the 32 by 32 widget that shows the pointer, as an arrow. It stays hidden until the pointer
// first moves, so that on a screen used with keys it covers nothing.
CWidget& InitCursorWidget(CElement& parent);

// Moves the compositor's cursor, if it has one, and lets it show.
void MoveCursor(kit::Point at);
// Hides the cursor whatever the pointer does, or lets it show again once the pointer has moved.
void ShowCursor(bool shown);

// Changes the image of the compositor's cursor, if it has one.
void SetCursorShape(CursorShape shape);

}  // namespace qorv
