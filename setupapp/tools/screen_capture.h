#pragma once

namespace qorv {

// F12: saves the screen on a USB drive. It is also called over dialogs; see ScreenBookmark.
void CaptureScreenHotKey();

}  // namespace qorv
