// The order in which the keys walk a tree.
#include <algorithm>

#include "gui/controls/containers/tree_node_container.h"
#include "gui/controls/containers/vertical_list_container.h"

namespace qorv {

// Tests start itself before its siblings, and a null start gives null. Siblings that are not tree
// nodes, such as a node's label, are passed over.
CTreeNodeContainer* CTreeNodeContainer::FindShown(CElement* start, Direction direction) {
  const bool forward = direction == Direction::Forward;
  for (CElement* at = start; at; at = forward ? at->GetNextSibling() : at->GetPrevSibling()) {
    auto* node = OwnerAs<CTreeNodeContainer>(*at);
    if (node && node->AcceptsInput() && at->GetVisible() && at->GetHeight() != 0) return node;
  }
  return nullptr;
}

CTreeNodeContainer* CTreeNodeContainer::FindShownChild(Direction direction) const {
  if (!expandable_ || !expanded_) return nullptr;
  return FindShown(direction == Direction::Forward ? body_.GetFirstChild() : body_.GetLastChild(),
                   direction);
}

// Goes down first, then along, then up. If A is expanded and holds A1 and A2, and B follows A, the
// walk runs A, A1, A2, B: A2 has no next sibling, so the loop climbs to A and finds B.
CTreeNodeContainer* CTreeNodeContainer::NextNode() {
  if (auto* child = FindShownChild(Direction::Forward)) return child;
  for (auto* node = this; node; node = FindEnclosing<CTreeNodeContainer>(*node->GetElement())) {
    if (auto* next = FindShown(node->GetElement()->GetNextSibling(), Direction::Forward)) {
      return next;
    }
  }
  return nullptr;
}

// Reverses NextNode: from B it enters A and takes the last shown child at each level, here A2.
// Without an earlier sibling it gives the enclosing node, or null at the top level.
CTreeNodeContainer* CTreeNodeContainer::PrevNode() {
  auto* node = FindShown(GetElement()->GetPrevSibling(), Direction::Backward);
  if (!node) return FindEnclosing<CTreeNodeContainer>(*GetElement());
  while (auto* last = node->FindShownChild(Direction::Backward)) node = last;
  return node;
}

void CTreeNodeContainer::ScrollHeaderIntoView() {
  auto* list = FindEnclosing<CVerticalListContainer>(*GetElement());
  if (!list) return;
  list->SettleScrolling();
  const int top = GetElement()->GetAbsY();
  // In a viewport from 100 to 400, a header 23 high at 390 ends 13 too low, so the content moves
  // up by 13; a header at 80 moves it down by 20.
  const int beyondBottom = top + HeaderHeight() - AbsEndAlong(list->Viewport(), Axis::Vertical);
  const int beforeTop = list->Viewport().GetAbsY() - top;
  const int shift = beyondBottom > 0 ? -beyondBottom : std::max(beforeTop, 0);
  MoveAlong(list->Content(), Axis::Vertical, list->Content().GetY() + shift);
}

// Walks from node to node, each of which scrolls itself into view, until the list has moved by a
// page or the tree ends.
void CTreeNodeContainer::MoveByPage(Direction direction) {
  const auto* list = FindEnclosing<CVerticalListContainer>(*GetElement());
  if (!list) return;
  const Ref<CElement> content = &list->Content();
  const bool down = direction == Direction::Forward;
  const int view = list->Viewport().GetHeight();
  const int start = content->GetY();
  // With content 900 high at -500 in a view of 300, going down has only 100 left to scroll, while
  // going up takes the full 300.
  const int distance = std::min(down ? content->GetHeight() + start - view : -start, view);

  Ref<CElement> current = GetElement();
  while ((down ? start - content->GetY() : content->GetY() - start) < distance) {
    auto* node = OwnerAs<CTreeNodeContainer>(*current);
    const auto* next = down ? node->NextNode() : node->PrevNode();
    if (!next) return;
    current = next->GetElement();
    Focus(current.Get());
    // The loop measures how far the content has moved, so the focus event and the scrolling in
    // OnFocusIn have to run before the next test.
    GetDeferredEventQueue().Flush();
  }
}

}  // namespace qorv
