#pragma once

#include "platform/secret.h"
#include "platform/status.h"
#include "platform/string_id.h"

namespace qorv {

// The pieces of a text-mode password prompt. Each gives way to the PostUiOverrideProtocol.

struct CellPosition {
  size_t Column = 0;
  size_t Row = 0;
};

enum class MessageWait { None, ForEnter };

// Clears the screen and draws a box around an entry line of `width` cells; returns where that is.
CellPosition ShowTextPopupBox(StringId title, size_t width);
// Shows the text on the entry line.
void ShowPostTextMessage(size_t width, StringId text, CellPosition at, MessageWait wait);
// Aborted, with an empty password, for Esc.
Status ReadPasswordInBox(Secret& password, size_t maximum, CellPosition at);

}  // namespace qorv
