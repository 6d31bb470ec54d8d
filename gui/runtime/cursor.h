#pragma once

#include "gui/runtime/widget.h"

namespace qorv {

enum class CursorShape { Arrow, Clickable };

// Builds the 32 by 32 widget that shows the pointer, as an arrow.
CWidget& InitCursorWidget(CElement& parent);

// Changes the image of the compositor's cursor, if it has one.
void SetCursorShape(CursorShape shape);

}  // namespace qorv
