#include "gui/runtime/element.h"
#include "gui/runtime/render_surface.h"
#include "gui/runtime/widget.h"
#include "platform/assert.h"

namespace qorv {

CElement::CElement() = default;

// Nobody is told: a handler would find the tree half taken apart.
CElement::~CElement() {
  layoutManager_ = nullptr;
  while (CElement* child = firstChild_) {
    Unlink(*child);
    child->parent_ = nullptr;
    child->parentsHold_ = nullptr;
  }
  SetOwner(nullptr);
}

CElement& CElement::CreateChild() {
  CElement& child = AddChild(*MakeRef<CElement>());
  child.SetBackgroundColor(kit::kTransparent);
  child.SetForegroundColor(foregroundColor_);
  return child;
}

CWidget* CElement::GetOwner() const { return owner_.Get(); }

void CElement::SetOwner(CWidget* widget) {
  if (owner_ && owner_->GetElement() == this) owner_->SetElement(nullptr);
  owner_ = widget;
  if (widget) widget->SetElement(this);
}

CElement* CElement::FindOwned() { return owner_ ? this : FindOwnedAncestor(); }

CElement* CElement::FindOwnedAncestor() const { return parent_ ? parent_->FindOwned() : nullptr; }

CElement& CElement::AddChild(CElement& child) {
  QORV_ASSERT(child.parent_ == nullptr);
  child.parentsHold_ = &child;
  Link(child, nullptr);
  child.SetParent(this);
  child.InvalidateSubtree();
  return child;
}

void CElement::NotifyChildAdded(CElement& child) {
  if (const Ref<ILayoutManager> manager = layoutManager_) manager->ChildAdded(*this, child);
}

void CElement::RemoveChild(CElement& child) {
  QORV_ASSERT(child.parent_ == this);
  const Ref<CElement> self(this);
  const Ref<CElement> removed = std::move(child.parentsHold_);
  child.InvalidateSubtree();
  Unlink(child);
  child.SetParent(nullptr);
  if (const Ref<ILayoutManager> manager = layoutManager_) manager->ChildRemoved(*this, child);
}

void CElement::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(*this);
}

void CElement::SetParent(CElement* parent) {
  parent_ = parent;
  const bool usesContentAnchor =
      parent && parent->contentAnchor_ && !positionAnchor_ && !ignoreContentAnchor_;
  SetPositionAnchor(usesContentAnchor ? parent->contentAnchor_.Get() : parent);
}

// A null `before` is the end of the list.
void CElement::Link(CElement& child, CElement* before) {
  CElement* after = before ? before->prevSibling_ : lastChild_;
  child.prevSibling_ = after;
  child.nextSibling_ = before;
  (after ? after->nextSibling_ : firstChild_) = &child;
  (before ? before->prevSibling_ : lastChild_) = &child;
}

void CElement::Unlink(CElement& child) {
  CElement* previous = std::exchange(child.prevSibling_, nullptr);
  CElement* next = std::exchange(child.nextSibling_, nullptr);
  (previous ? previous->nextSibling_ : firstChild_) = next;
  (next ? next->prevSibling_ : lastChild_) = previous;
}

void CElement::MoveChild(CElement& child, CElement* before) {
  QORV_ASSERT(child.parent_ == this);
  if (before == &child || before == child.nextSibling_) return;
  Unlink(child);
  Link(child, before);
  child.InvalidateSubtree();
}

void CElement::BringChildToFront(CElement& child) { MoveChild(child, nullptr); }

void CElement::SendChildToBack(CElement& child) { MoveChild(child, firstChild_); }

void CElement::BringToFront() {
  if (!parent_) return;
  parent_->BringChildToFront(*this);
  FireEvent(kEventLayoutInvalidated | kEventX);
}

void CElement::SendToBack() {
  if (parent_) parent_->SendChildToBack(*this);
}

void CElement::ReorderChildren(std::span<CElement* const> order) {
  CElement* place = firstChild_;
  for (CElement* child : order) {
    if (!child || child->parent_ != this) continue;
    MoveChild(*child, place);
    place = child->nextSibling_;
  }
}

CElement* CElement::FindById(uint32_t id) {
  if (id_ == id) return this;
  for (CElement& child : Children()) {
    if (CElement* found = child.FindById(id)) return found;
  }
  return nullptr;
}

CEventListener& CElement::AddEventHandler(Ref<CEventListener> listener, ElementEvents mask) {
  eventHandlers_.push_back({std::move(listener), mask});
  return *eventHandlers_.back().Listener;
}

void CElement::RemoveEventHandler(CEventListener& listener) {
  const auto entry = std::ranges::find_if(
      eventHandlers_, [&](const EventHandler& handler) { return handler.Listener == &listener; });
  if (entry != eventHandlers_.end()) eventHandlers_.erase(entry);
}

void CElement::FireEvent(ElementEvents events) {
  for (const EventHandler& handler : eventHandlers_) {
    if (handler.Mask & events) handler.Listener->Post();
  }
}

}  // namespace qorv
