#include "setupapp/model/node_binding.h"

#include "gui/runtime/desktop.h"
#include "setupapp/model/event_handler.h"
#include "setupapp/model/screen.h"
#include "setupapp/model/widget_factory.h"

namespace qorv {
namespace {

CElement* ParentElementFor(const GuiNodeRecord& node) {
  if (!node.Parent) return GetDesktop().GetElement();
  return node.Parent->Control ? node.Parent->Control->GetChildContainer()
                              : node.Parent->Element.Get();
}

void BindNodeControl(GuiNodeRecord& node) {
  if (!node.Control) return;
  node.Control->SetItem(&node.Item);
  if (!node.Attributes.empty()) node.Control->SetAttributes(node.Attributes);
  if (node.Selectable) node.Control->SetEventHandler(HandleControlEvent);
}

void ClearNodeControls(GuiNodeRecord& root) {
  ForEachNode(root, [](GuiNodeRecord& node) {
    if (node.Control) node.Control->SetItem(nullptr);
    node.Control = nullptr;
    node.Element = nullptr;
  });
}

bool TakesFocusByClass(ControlClassCode code) {
  using enum ControlClassCode;
  for (const ControlClassCode focusable :
       {PushButton, ToggleSwitch, ListBox, EditBox, DropDownList, ActionListItem, TextArea,
        ClockDisplay, PictureButton, IconButton, TreeNode}) {
    if (code == focusable) return true;
  }
  return false;
}

ControlValue GetNodeValueData(const GuiNodeRecord& node) {
  return node.Item.From.Value ? node.Item.From.Value() : ControlValue();
}

void RefreshNodeValue(GuiNodeRecord& node) {
  if (node.Storage == ValueStorage::None) return;
  node.Item.Value = GetNodeValueData(node);
  node.Control->SetValueStorage(node.Storage);
  node.Control->SetValue(node.Item.Value);
}

void RefreshNodeText(GuiNodeRecord& node) {
  if (node.Kind == ValueKind::None) return;
  node.Item.Text = GetItemText(node.Item);
  node.Control->SetValueKind(node.Kind);
  node.Control->SetData(node.Item.Text);
}

void SetNodeFocusable(GuiNodeRecord& node) {
  node.Control->SetFocusable(node.Focusable.value_or(TakesFocusByClass(node.Class)));
}

void ApplyNodeVisibility(GuiNodeRecord& node) {
  node.Item.State = GetItemConditionState(node.Item);
  node.Control->SetState(node.Item.State);
  // The focus order holds the screen on display alone.
  if (&RootOf(node) == gShownScreen) node.Control->RegisterFocusable();
}

void ApplyNodeState(GuiNodeRecord& node) {
  if (node.State == NODE_STATE_REBUILD) {
    DestroyNodeControls(node);
    CreateNodeControls(node);
  }
  const NodeState state = std::exchange(node.State, NODE_STATE_NONE);
  if (!node.Control) return;
  if (state >= NODE_STATE_UPDATE) RefreshNodeValue(node);
  if (state >= NODE_STATE_TEXT) RefreshNodeText(node);
  if (state >= NODE_STATE_UPDATE) SetNodeFocusable(node);
  if (state >= NODE_STATE_CREATE) ApplyNodeVisibility(node);
}

NodeState WorkNeededBy(const GuiNodeRecord& node) {
  const GuiItemRecord& item = node.Item;
  if (node.Storage != ValueStorage::None && GetNodeValueData(node) != item.Value) {
    return NODE_STATE_UPDATE;
  }
  if (node.Kind != ValueKind::None && GetItemText(item) != item.Text) return NODE_STATE_TEXT;
  return GetItemConditionState(item) != item.State ? NODE_STATE_CREATE : NODE_STATE_NONE;
}

}  // namespace

void CreateNodeControls(GuiNodeRecord& node) {
  if (!node.Element) {
    CElement* parent = ParentElementFor(node);
    if (!parent) return;
    CreateControlForNode(node, *parent);
    BindNodeControl(node);
    node.State = NODE_STATE_UPDATE;
  }
  for (const NodePtr& child : node.Children) {
    if (!child->OnDemand) CreateNodeControls(*child);
  }
}

void DestroyNodeControls(GuiNodeRecord& node) {
  const Ref<CElement> element = node.Element;
  ClearNodeControls(node);
  if (element) element->RemoveFromParent();
}

void ApplyNodeStates(GuiNodeRecord& node) {
  if (!node.Element) return;
  ApplyNodeState(node);
  for (const NodePtr& child : node.Children) ApplyNodeStates(*child);
}

void MarkNodeTreeForUpdate(GuiNodeRecord& node) {
  if (!node.Element) return;
  if (node.State < NODE_STATE_UPDATE) RaiseNodeState(node, WorkNeededBy(node));
  for (const NodePtr& child : node.Children) MarkNodeTreeForUpdate(*child);
}

void RefreshNodeTree(GuiNodeRecord& node) {
  MarkNodeTreeForUpdate(node);
  ApplyNodeStates(node);
}

void RegisterFocusables(GuiNodeRecord& root) {
  ForEachNode(root, [](GuiNodeRecord& node) {
    if (node.Control) node.Control->RegisterFocusable();
  });
}

void FreeNodeTree(GuiNodeRecord& node) {
  DestroyNodeControls(node);
  FreeAfterEvent(RemoveChildNode(*node.Parent, node));
}

}  // namespace qorv
