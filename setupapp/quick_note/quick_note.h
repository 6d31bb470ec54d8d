#pragma once

namespace qorv {

void BuildQuickNoteWindow();
void ShowQuickNoteWindow();
// F9: the same, on the main screen only.
void QuickNoteHotKey();

}  // namespace qorv
