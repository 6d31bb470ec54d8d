// Screens that their caller waits for. Each wait has its own exit flag, so closing an inner dialog
// never ends, or answers, an outer one.
#pragma once

#include "gui/controls/widgets/list_box.h"
#include "setupapp/model/node.h"

namespace qorv {

// Shows a dialog and runs the GUI until EndModal, or until a row is chosen in one of its lists;
// that row is the result. Hot keys other than the screen capture are off meanwhile. Afterwards the
// screen from before is shown again with its focus.
std::optional<size_t> RunModalDialog(GuiNodeRecord& root, const GuiItemRecord* focus = nullptr);

// The same for a whole page, which is the current page meanwhile and whose lists report as usual.
void RunModalPage(GuiNodeRecord& root, const GuiItemRecord* focus = nullptr);

// Ends the innermost wait once the present event is over.
void EndModal();

// What Esc and Cancel do on a popup: EndModal when it is waited for, otherwise ShowCurrentPage.
void CloseDialog();

GuiNodeRecord* InnermostModalScreen();
bool IsRunningDialog(const GuiNodeRecord& root);

// Remembers the screen on display and its focus.
class ScreenBookmark {
 public:
  ScreenBookmark();
  // Shows that screen again, or the current page if it has been freed.
  void Return() const;

 private:
  GuiNodeRecord* screen_;
  const GuiItemRecord* focus_;
};

}  // namespace qorv
