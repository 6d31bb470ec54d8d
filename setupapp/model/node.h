// A screen is a tree of nodes. The widget factory makes one control for each.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gui/controls/control.h"
#include "setupapp/model/item.h"
#include "setupapp/model/layout.h"

namespace qorv {

// A node's pending work. It is one value, not bits: each state includes the work of the lower ones.
enum NodeState : uint8_t {
  NODE_STATE_NONE = 0,
  NODE_STATE_CREATE = 1,   // Evaluate the condition.
  NODE_STATE_TEXT = 2,     // Fetch the text.
  NODE_STATE_UPDATE = 4,   // Fetch the value record and decide whether it takes the focus.
  NODE_STATE_REBUILD = 8,  // Make the controls of the whole subtree anew.
};

// Data that lives as long as a node, for its handlers to refer to.
struct NodeAttachment {
  virtual ~NodeAttachment() = default;
};

struct GuiNodeRecord {
  GuiNodeRecord() { Item.Node = this; }
  GuiNodeRecord(const GuiNodeRecord&) = delete;
  GuiNodeRecord& operator=(const GuiNodeRecord&) = delete;

  GuiItemRecord Item;
  ValueKind Kind = ValueKind::None;  // None: the node shows no text.
  ValueStorage Storage = ValueStorage::None;
  ControlClassCode Class = ControlClassCode::None;
  std::vector<ControlAttribute> Attributes;
  NodeState State = NODE_STATE_UPDATE;
  bool Selectable = false;        // The control reports to HandleControlEvent.
  bool OnDemand = false;          // The controls are not made together with the parent's.
  std::optional<bool> Focusable;  // Nothing: as is usual for the class.
  LayoutId Layout = LayoutId::None;
  uint32_t Id = 0;  // The node's name within its screen; 0 for most.
  std::unique_ptr<NodeAttachment> Attachment;

  // Null until the controls are made. A plain element has no control.
  Ref<CElement> Element;
  CControl* Control = nullptr;

  GuiNodeRecord* Parent = nullptr;
  std::vector<std::unique_ptr<GuiNodeRecord>> Children;  // In display order.
};

using NodePtr = std::unique_ptr<GuiNodeRecord>;

GuiNodeRecord& AppendChildNode(GuiNodeRecord& parent, NodePtr child);
// Null, and nothing changes, when `child` is not a child of `parent`.
NodePtr RemoveChildNode(GuiNodeRecord& parent, const GuiNodeRecord& child);
GuiNodeRecord& RootOf(GuiNodeRecord& node);

// The first node, in pre-order from `root`, that satisfies `matches`.
template <typename Predicate>
GuiNodeRecord* FindNodeIf(GuiNodeRecord& root, const Predicate& matches) {
  if (matches(root)) return &root;
  for (const NodePtr& child : root.Children) {
    if (GuiNodeRecord* found = FindNodeIf(*child, matches)) return found;
  }
  return nullptr;
}

// Visits the subtree in pre-order. `visit` must not add or remove nodes.
template <typename Visitor>
void ForEachNode(GuiNodeRecord& root, const Visitor& visit) {
  visit(root);
  for (const NodePtr& child : root.Children) ForEachNode(*child, visit);
}

// `item` is only compared, so it may be one that has been freed since.
GuiNodeRecord* FindNodeByItem(const GuiItemRecord* item, GuiNodeRecord& root);
// Searches below `root`, which is never the result.
GuiNodeRecord* FindNodeByLayoutId(GuiNodeRecord& root, LayoutId id);

// The node that the screen's table names `id`, an enumerator of the screen's own. It must exist.
GuiNodeRecord& NodeWithId(GuiNodeRecord& root, uint32_t id);
template <typename Enum>
GuiNodeRecord& NodeNamed(GuiNodeRecord& root, Enum id) {
  return NodeWithId(root, static_cast<uint32_t>(id));
}

// Never lowers the state. ApplyNodeStates or ShowScreen does the work.
void RaiseNodeState(GuiNodeRecord& node, NodeState state);
// These replace the node's source and mark it.
void SetNodeText(GuiNodeRecord& node, StringId text);
void SetNodeText(GuiNodeRecord& node, std::u16string text);
void SetNodeControlState(GuiNodeRecord& node, ControlState state);

// Gives each node of the subtree the first run of its LayoutId; a node without one keeps its list.
void ApplyLayoutTable(GuiNodeRecord& root, LayoutTable table);

}  // namespace qorv
