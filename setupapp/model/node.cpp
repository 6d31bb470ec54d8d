#include "setupapp/model/node.h"

#include <algorithm>

#include "platform/assert.h"

namespace qorv {

GuiNodeRecord& AppendChildNode(GuiNodeRecord& parent, NodePtr child) {
  child->Parent = &parent;
  return *parent.Children.emplace_back(std::move(child));
}

NodePtr RemoveChildNode(GuiNodeRecord& parent, const GuiNodeRecord& child) {
  const auto place = std::ranges::find(parent.Children, &child, &NodePtr::get);
  if (place == parent.Children.end()) return nullptr;
  NodePtr removed = std::move(*place);
  parent.Children.erase(place);
  removed->Parent = nullptr;
  return removed;
}

GuiNodeRecord& RootOf(GuiNodeRecord& node) { return node.Parent ? RootOf(*node.Parent) : node; }

GuiNodeRecord* FindNodeByItem(const GuiItemRecord* item, GuiNodeRecord& root) {
  return FindNodeIf(root, [item](const GuiNodeRecord& node) { return &node.Item == item; });
}

GuiNodeRecord* FindNodeByLayoutId(GuiNodeRecord& root, LayoutId id) {
  return FindNodeIf(root,
                    [&](const GuiNodeRecord& node) { return node.Layout == id && &node != &root; });
}

GuiNodeRecord& NodeWithId(GuiNodeRecord& root, uint32_t id) {
  GuiNodeRecord* found =
      FindNodeIf(root, [id](const GuiNodeRecord& node) { return node.Id == id; });
  QORV_ASSERT(found);
  return *found;
}

void RaiseNodeState(GuiNodeRecord& node, NodeState state) {
  node.State = std::max(node.State, state);
}

void SetNodeText(GuiNodeRecord& node, StringId text) {
  node.Item.String = text;
  node.Item.From.Text = nullptr;
  RaiseNodeState(node, NODE_STATE_TEXT);
}

void SetNodeText(GuiNodeRecord& node, std::u16string text) {
  node.Item.From.Text = [text = std::move(text)]() -> ControlData { return text; };
  RaiseNodeState(node, NODE_STATE_TEXT);
}

void SetNodeControlState(GuiNodeRecord& node, ControlState state) {
  node.Item.From.State = [state] { return state; };
  RaiseNodeState(node, NODE_STATE_CREATE);
}

void ApplyLayoutTable(GuiNodeRecord& root, LayoutTable table) {
  ForEachNode(root, [table](GuiNodeRecord& node) {
    RaiseNodeState(node, NODE_STATE_UPDATE);
    const auto run = std::ranges::find(table, node.Layout, &LayoutRun::Id);
    if (run == table.end()) return;
    node.Attributes.clear();
    BuildControlAttributes(node.Attributes, run->Entries);
  });
}

}  // namespace qorv
