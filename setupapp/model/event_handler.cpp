#include "setupapp/model/event_handler.h"

#include <vector>

#include "gui/controls/widgets/spin_editor.h"
#include "gui/runtime/application.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/hot_keys.h"

namespace qorv {

bool gPageClockRunning = true;

namespace {

int gEventDepth;
std::vector<NodePtr> gRetiredTrees;

template <typename Handler, typename... Arguments>
bool Call(const Handler& handler, const Arguments&... arguments) {
  if (!handler) return false;
  handler(arguments...);
  return true;
}

bool OnRefresh(GuiItemRecord& item, const ControlEventValue& value) {
  if (const auto* signal = std::get_if<uint64_t>(&value)) {
    if (*signal == kEditorPopupOpened) gPageClockRunning = false;
    if (*signal == kEditorPopupClosed) gPageClockRunning = true;
  }
  return &RootOf(*item.Node) == gShownScreen && Call(item.On.Refresh);
}

bool OnSelect(GuiItemRecord& item, const ControlEventValue& value) {
  // A field or an editor keeps what was entered. Forgetting the text makes the next refresh replace
  // that, even when the value was refused and so has not changed.
  if (item.Node->Class == ControlClassCode::EditBox || item.Type == GuiItemType::QuestionValue) {
    item.Text = {};
  }
  return Call(item.On.Select, value);
}

bool OnCancel(GuiItemRecord& item) {
  if (Call(item.On.Cancel)) return true;
  if (item.Kind == ITEM_KIND_ENGINE_CONTROL || !item.Node->Parent) return false;
  return OnCancel(item.Node->Parent->Item);
}

bool OnPageSelect(const ControlEventValue& value) {
  if (const auto* focused = std::get_if<GuiItemRecord*>(&value)) gCurrentPageFocus = *focused;
  return true;
}

bool OnLabelClick(GuiItemRecord& item) {
  GuiNodeRecord* row = item.Node->Parent;
  if (!row || row->Item.Type != GuiItemType::QuestionRow) return false;
  if (GuiNodeRecord* field = FindNodeIf(*row, CanTakeFocus)) FocusOn(*field);
  return true;
}

bool OnUnclaimedKey(GuiItemRecord& item, ControlEventCode action, const ControlEventValue& value) {
  const SetupKeyRecord key = GetGuiApplication().GetKeyRecord();
  const bool captures = IsScreenCaptureKey(key);
  if (!captures && item.On.Key && item.On.Key(action, value)) return true;
  // A key passes through every enclosing page; it is a hot key at the root alone.
  if (item.Node->Parent || (gModalDialogActive && !captures)) return false;
  return DispatchSetupHotKey(key);
}

bool Dispatch(GuiItemRecord& item, ControlEventCode code, const ControlEventValue& value) {
  switch (code) {
    case CONTROL_EVENT_REFRESH: return OnRefresh(item, value);
    case CONTROL_EVENT_NOTIFY: return Call(item.On.Notify, value);
    case CONTROL_EVENT_SELECT: return OnSelect(item, value);
    case CONTROL_EVENT_CANCEL: return OnCancel(item);
    case CONTROL_EVENT_FOCUS_IN:
    case CONTROL_EVENT_FOCUS_OUT: return false;
    case CONTROL_EVENT_BUTTON_HOVER:
    case CONTROL_EVENT_BUTTON_NOTIFY:
      return Call(item.On.Hover, code == CONTROL_EVENT_BUTTON_HOVER);
    case CONTROL_EVENT_PAGE_SELECT: return OnPageSelect(value);
    case CONTROL_EVENT_TEXT_EDIT: return Call(item.On.EditBegan);
    case CONTROL_EVENT_LABEL_CLICK: return OnLabelClick(item);
  }
  return OnUnclaimedKey(item, code, value);
}

}  // namespace

bool HandleControlEvent(GuiItemRecord* item, ControlEventCode code,
                        const ControlEventValue& value) {
  if (!item) return false;
  ++gEventDepth;
  const bool handled = Dispatch(*item, code, value);
  if (--gEventDepth == 0) gRetiredTrees.clear();
  return handled;
}

void FreeAfterEvent(NodePtr tree) {
  if (gEventDepth > 0) gRetiredTrees.push_back(std::move(tree));
}

}  // namespace qorv
