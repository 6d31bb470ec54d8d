// The screens of a setup run: who owns them, which one is on display, and where its focus is.
#pragma once

#include "setupapp/model/node_binding.h"
#include "setupapp/model/screen_record.h"

namespace qorv {

// The root of the screen that gets the keys.
extern GuiNodeRecord* gShownScreen;
// The screen that popups return to, and the item to focus on it.
extern GuiNodeRecord* gCurrentPage;
extern const GuiItemRecord* gCurrentPageFocus;
// Black. Shown while there is nothing else.
extern GuiNodeRecord* gBlankScreenNode;

// Builds a screen and stores its root in `slot`, freeing the screen that was there. The screen
// lasts until FreeScreenTree or the end of the run, and either clears `slot`. Its controls are made
// when it is first shown.
GuiNodeRecord& BuildScreen(GuiNodeRecord*& slot, ScreenRecord&& table);
void FreeScreenTree(GuiNodeRecord*& slot);
void FreeAllScreens();
// `root` is only compared, so it may be one that has been freed since.
bool ScreenExists(const GuiNodeRecord* root);

// A screen that lasts as long as a function that waits for it.
class ScopedScreen {
 public:
  explicit ScopedScreen(ScreenRecord&& table) { BuildScreen(root_, std::move(table)); }
  ScopedScreen(const ScopedScreen&) = delete;
  ~ScopedScreen() { FreeScreenTree(root_); }

  GuiNodeRecord& operator*() const { return *root_; }

 private:
  GuiNodeRecord* root_ = nullptr;
};

// Makes `root` the screen on display and applies its marks. A popup lies over what was shown; any
// other screen hides the rest; showing a covered screen closes the popups over it. The focus goes
// to `focus` if that is a usable item of the screen. A null root does nothing.
void ShowScreen(GuiNodeRecord* root, const GuiItemRecord* focus = nullptr);
// The same, and popups return to it from now on.
void ShowAsCurrentPage(GuiNodeRecord* root, const GuiItemRecord* focus = nullptr);
// Closes the popups over the current page, or over the dialog that is waiting for its answer.
void ShowCurrentPage();

// Marks every node of every screen, after a change of language or of many values.
void RefreshAllScreens();

// Paints what has been changed and marked, for work that keeps the main loop waiting.
void PaintNow();

// The focused item of the screen on display, if any.
const GuiItemRecord* FocusedItem();
// True when the node's control is visible and takes the focus in its present state.
bool CanTakeFocus(const GuiNodeRecord& node);
// Focuses the node and scrolls it into view.
void FocusOn(GuiNodeRecord& node);
// Focuses the screen's default when the focused control has been hidden, grayed or freed.
void EnsureUsableFocus();
// Leaves nothing focused, which makes a field commit what has been typed into it.
void ReleaseFocus();

}  // namespace qorv
