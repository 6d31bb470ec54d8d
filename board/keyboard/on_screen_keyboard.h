#pragma once

#include "platform/status.h"

namespace qorv::board {

// OnScreenKeyboardProtocol. A key types, into the console's input, when the button is released on
// it. Shift lasts for one key.
Status InstallOnScreenKeyboard();

}  // namespace qorv::board
