#include "setupapp/model/screen.h"

#include <algorithm>
#include <vector>

#include "gui/runtime/application.h"
#include "gui/runtime/compositor.h"
#include "gui/runtime/cursor.h"
#include "gui/runtime/event_listener.h"
#include "gui/runtime/pointer_router.h"
#include "gui/runtime/timer_service.h"
#include "setupapp/model/event_handler.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/tooltip.h"

namespace qorv {

GuiNodeRecord* gShownScreen;
GuiNodeRecord* gCurrentPage;
const GuiItemRecord* gCurrentPageFocus;
GuiNodeRecord* gBlankScreenNode;

namespace {

struct OwnedScreen {
  GuiNodeRecord** Slot;
  NodePtr Root;
};
std::vector<OwnedScreen> gScreens;

// The visible screens, bottom first. The others give their drawing surfaces back to the pool.
std::vector<GuiNodeRecord*> gVisibleScreens;

// Null while no screen has been shown, and when the timer service has no entry to spare.
ElementTimerEntry* gPageRefreshTimer;

void AimRefreshTimerAt(CElement& screen) {
  if (gPageRefreshTimer) {
    gPageRefreshTimer->Element = &screen;
  } else {
    gPageRefreshTimer =
        GetTimerService().AddElementTimer(screen, CTimerService::kTicksPerSecond, 0);
  }
}

void HideScreensAbove(size_t keptCount) {
  while (gVisibleScreens.size() > keptCount) {
    CElement& element = *gVisibleScreens.back()->Element;
    element.Invalidate();
    element.SetVisible(false);
    gVisibleScreens.pop_back();
  }
}

void BringToDisplay(GuiNodeRecord& root) {
  const auto place = std::ranges::find(gVisibleScreens, &root);
  if (place != gVisibleScreens.end()) {
    HideScreensAbove(static_cast<size_t>(place - gVisibleScreens.begin()) + 1);
    return;
  }
  if (root.Item.Type != GuiItemType::PopupRoot) HideScreensAbove(0);
  gVisibleScreens.push_back(&root);
  root.Element->SetVisible(true);
  root.Element->BringToFront();
  root.Element->Invalidate();
}

// A screen that loses the input would never hear that the pointer has moved on, and stay lit.
void TakePointerOff(GuiNodeRecord& root) {
  ForEachNode(root, [](GuiNodeRecord& node) {
    if (node.Control && node.Control->Hovered) node.Element->OnPointerLeave({});
  });
  SetCursorShape(CursorShape::Arrow);
}

void SwitchInputTo(GuiNodeRecord& root) {
  if (gShownScreen) TakePointerOff(*gShownScreen);
  CGuiApplication& application = GetGuiApplication();
  application.ResetPointerListeners();
  GetPointerRouter().ResetHover();
  application.ClearFocusables();
  gShownScreen = &root;
  RegisterFocusables(root);
  GetCompositor().KeyTargetElement = root.Element.Get();
  AimRefreshTimerAt(*root.Element);
}

GuiNodeRecord* UsableNode(const GuiItemRecord* item) {
  GuiNodeRecord* node = FindNodeByItem(item, *gShownScreen);
  return node && CanTakeFocus(*node) ? node : nullptr;
}

CElement* FocusedElement() { return GetFocusManager().GetFocusedElement(); }

}  // namespace

GuiNodeRecord& BuildScreen(GuiNodeRecord*& slot, ScreenRecord&& table) {
  FreeScreenTree(slot);
  slot = gScreens.emplace_back(OwnedScreen{&slot, std::move(table).Build()}).Root.get();
  return *slot;
}

void FreeScreenTree(GuiNodeRecord*& slot) {
  GuiNodeRecord* root = std::exchange(slot, nullptr);
  if (!root) return;
  std::erase(gVisibleScreens, root);
  if (gShownScreen == root) gShownScreen = nullptr;
  if (gCurrentPage == root) gCurrentPage = nullptr;
  DestroyNodeControls(*root);
  const auto owned = std::ranges::find(gScreens, &slot, &OwnedScreen::Slot);
  FreeAfterEvent(std::move(owned->Root));
  gScreens.erase(owned);
}

void FreeAllScreens() {
  if (gPageRefreshTimer) std::exchange(gPageRefreshTimer, nullptr)->Active = false;
  while (!gScreens.empty()) FreeScreenTree(*gScreens.back().Slot);
  gCurrentPageFocus = nullptr;
  GetGuiApplication().ClearFocusables();
}

bool ScreenExists(const GuiNodeRecord* root) {
  return std::ranges::any_of(
      gScreens, [root](const OwnedScreen& screen) { return screen.Root.get() == root; });
}

void ShowScreen(GuiNodeRecord* root, const GuiItemRecord* focus) {
  if (!root) return;
  HideTooltip();
  // First of all, because a field that commits may open a dialog of its own.
  if (root != gShownScreen) ReleaseFocus();

  CreateNodeControls(*root);
  BringToDisplay(*root);
  if (root != gShownScreen) SwitchInputTo(*root);
  gModalDialogActive = IsRunningDialog(*root);
  ApplyNodeStates(*root);

  if (GuiNodeRecord* node = UsableNode(focus)) FocusOn(*node);
  EnsureUsableFocus();
}

void ShowAsCurrentPage(GuiNodeRecord* root, const GuiItemRecord* focus) {
  if (!root) return;
  gCurrentPage = root;
  gCurrentPageFocus = focus;
  ShowScreen(root, focus);
}

void ShowCurrentPage() {
  GuiNodeRecord* waiting = InnermostModalScreen();
  ShowScreen(waiting ? waiting : gCurrentPage, gCurrentPageFocus);
}

void RefreshAllScreens() {
  for (const OwnedScreen& screen : gScreens) {
    // Every text, because some controls have captions of their own besides what they are given.
    ForEachNode(*screen.Root, [](GuiNodeRecord& node) { RaiseNodeState(node, NODE_STATE_UPDATE); });
  }
}

void PaintNow() {
  if (gShownScreen) ApplyNodeStates(*gShownScreen);
  GetDeferredEventQueue().Flush();
  GetGuiApplication().Notify(GUI_NOTIFY_LAYOUT);
  GetGuiApplication().Notify(GUI_NOTIFY_REPAINT);
}

const GuiItemRecord* FocusedItem() {
  const CControl* control = FocusedElement() ? ControlOf(*FocusedElement()) : nullptr;
  return control ? control->GetItem() : nullptr;
}

bool CanTakeFocus(const GuiNodeRecord& node) {
  if (!node.Control || !node.Control->AcceptsInput() || !node.Element->GetFocusable()) return false;
  for (const CElement* element = node.Element.Get(); element; element = element->GetParent()) {
    if (!element->GetVisible()) return false;
  }
  return true;
}

void FocusOn(GuiNodeRecord& node) {
  const Ref<CElement> element = node.Element;
  if (!element || element.Get() == FocusedElement()) return;
  GetGuiApplication().SetFocus(element.Get());
  // Rows reach their final heights in deferred events, and scrolling needs those.
  GetDeferredEventQueue().Flush();
  gLastFocusedElement = element.Get();
  element->SendCommandToAncestor(NAV_SHOW_FOCUSED);
}

void EnsureUsableFocus() {
  if (!gShownScreen || UsableNode(FocusedItem())) return;
  const auto& preferred = gShownScreen->Item.From.DefaultFocus;
  GuiNodeRecord* node = preferred ? UsableNode(preferred()) : nullptr;
  if (!node) node = FindNodeIf(*gShownScreen, CanTakeFocus);
  if (node) FocusOn(*node);
}

void ReleaseFocus() {
  if (CElement* focused = FocusedElement()) GetFocusManager().DropFocus(focused);
}

}  // namespace qorv
