#include "setupapp/model/modal.h"

#include "gui/runtime/application.h"
#include "setupapp/model/screen.h"

namespace qorv {
namespace {

struct ModalLevel {
  GuiNodeRecord* Root;
  bool IsDialog;
  bool Ended = false;
  ModalLevel* Outer = nullptr;
};
ModalLevel* gInnermostLevel;

std::optional<size_t> RunLevel(ModalLevel level, const GuiItemRecord* focus) {
  // A dialog may open while a progress box asks for single passes.
  const auto exitRequest = std::exchange(ModalLoopExitRequest, false);
  ReleaseFocus();
  level.Outer = std::exchange(gInnermostLevel, &level);
  ShowScreen(level.Root, focus);

  gModalPopupChosen = false;
  // The end of an inner loop also ends this one's RunModal, so its own flag decides.
  while (!level.Ended && !gModalPopupChosen) GetGuiApplication().RunModal();
  std::optional<size_t> row;
  if (std::exchange(gModalPopupChosen, false)) row = gModalPopupChoice;

  gInnermostLevel = level.Outer;
  gModalDialogActive = false;
  ModalLoopExitRequest = exitRequest;
  return row;
}

}  // namespace

std::optional<size_t> RunModalDialog(GuiNodeRecord& root, const GuiItemRecord* focus) {
  const ScreenBookmark before;
  const auto row = RunLevel({.Root = &root, .IsDialog = true}, focus);
  before.Return();
  return row;
}

void RunModalPage(GuiNodeRecord& root, const GuiItemRecord* focus) {
  const ScreenBookmark before;
  GuiNodeRecord* const page = std::exchange(gCurrentPage, &root);
  const GuiItemRecord* const pageFocus = std::exchange(gCurrentPageFocus, focus);
  RunLevel({.Root = &root, .IsDialog = false}, focus);
  gCurrentPage = page;
  gCurrentPageFocus = pageFocus;
  before.Return();
}

void EndModal() {
  if (!gInnermostLevel) return;
  gInnermostLevel->Ended = true;
  GetGuiApplication().EndModal();
}

void CloseDialog() {
  if (gShownScreen == InnermostModalScreen()) {
    EndModal();
  } else {
    ShowCurrentPage();
  }
}

GuiNodeRecord* InnermostModalScreen() { return gInnermostLevel ? gInnermostLevel->Root : nullptr; }

bool IsRunningDialog(const GuiNodeRecord& root) {
  return InnermostModalScreen() == &root && gInnermostLevel->IsDialog;
}

ScreenBookmark::ScreenBookmark() : screen_(gShownScreen), focus_(FocusedItem()) {
  if (!focus_) focus_ = gCurrentPageFocus;
}

void ScreenBookmark::Return() const {
  if (!ScreenExists(screen_)) return ShowCurrentPage();
  // A popup needs the page beneath it back, if a full screen has hidden that meanwhile.
  if (screen_->Item.Type == GuiItemType::PopupRoot && !screen_->Element->GetVisible()) {
    ShowCurrentPage();
  }
  ShowScreen(screen_, focus_);
}

}  // namespace qorv
