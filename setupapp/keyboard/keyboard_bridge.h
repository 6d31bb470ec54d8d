// Binds the board's on-screen keyboard to the GUI. The text fields show and hide it through
// gui/controls/widgets/upcalls.h.
#pragma once

namespace qorv {

// True when the point lies on the shown keyboard, which then gets the clicks in place of the GUI.
bool HitTestOnScreenKeyboard(int x, int y);
// Hides the keyboard if it is shown, whoever asked for it.
void CloseOnScreenKeyboard();
// Stops the keyboard and forgets it and its window, at the end of a run.
void ReleaseOnScreenKeyboard();

}  // namespace qorv
