#pragma once

#include "gui/controls/widgets/keyboard_window.h"

namespace qorv::test {

// Makes gOnScreenKeyboard a keyboard of blank keys with that place and size on the screen, and
// gOnScreenKeyboardWindow its window.
COnScreenKeyboardWindow& ShowFakeKeyboard(CElement& parent, const kit::Rect& area);

// The layout that it was last asked for.
KeyboardLayout FakeKeyboardLayout();

}  // namespace qorv::test
