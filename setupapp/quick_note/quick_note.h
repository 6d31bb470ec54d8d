// A free text that the user keeps across boots.
#pragma once

namespace qorv {

void BuildQuickNoteWindow();
// Shows the window with the stored note.
void ShowQuickNoteWindow();
// F9: the same, on the main screen only.
void QuickNoteHotKey();
// After a notice over the window: shows it again with what has been typed so far.
void ReturnToQuickNote();

}  // namespace qorv
