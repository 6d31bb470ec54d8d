#include "gui/runtime/call_owner.h"
#include "gui/runtime/element.h"

namespace qorv {
namespace {

struct SearchDirection {
  CElement* (CElement::*Sibling)() const;
  CElement* (CElement::*Child)() const;
};

CElement* FindFocusable(CElement* start, const SearchDirection& direction) {
  for (CElement* element = start; element; element = (element->*direction.Sibling)()) {
    if (!element->GetVisible()) continue;
    if (element->GetOwner() && element->GetFocusable() && element->GetEnabled()) return element;
    for (CElement* child : {element->GetActiveChild(), (element->*direction.Child)()}) {
      if (CElement* found = FindFocusable(child, direction)) return found;
    }
  }
  return nullptr;
}

bool LiesInside(const CElement* element, const CElement& ancestor) {
  while (element && element->GetParent() != &ancestor) element = element->GetParent();
  return element != nullptr;
}

}  // namespace

CElement* CElement::FindFocusableForward(CElement* start) {
  return FindFocusable(start, {&CElement::GetNextSibling, &CElement::GetFirstChild});
}

CElement* CElement::FindFocusableBackward(CElement* start) {
  return FindFocusable(start, {&CElement::GetPrevSibling, &CElement::GetLastChild});
}

// Anything else could close the chain of active children into a ring.
void CElement::SetActiveChild(CElement* child) {
  activeChild_ = LiesInside(child, *this) ? child : nullptr;
}

void CElement::UpdateSelectedChild() {
  if (!tracksSelection_) return;
  const Ref<CElement> self(this);
  const auto mark = [](CElement* element, bool selected) {
    if (element) element->selected_ = selected;
    CallOwner(element, &CWidget::OnSelectedChanged);
  };

  mark(selectedElement_.Get(), false);
  CElement* last = GetActiveChild();
  while (last && last->activeChild_) last = last->GetActiveChild();
  selectedElement_ = last;
  mark(last, true);
}

void CElement::OnPointerDown(const PointerEvent& event) {
  CallOwner(FindOwned(), &CWidget::OnPointerDown, event);
}

void CElement::OnPointerUp(const PointerEvent& event) {
  CallOwner(FindOwned(), &CWidget::OnPointerUp, event);
}

void CElement::OnPointerUpOutside(const PointerEvent& event) {
  CallOwner(FindOwned(), &CWidget::OnPointerUpOutside, event);
}

void CElement::OnPointerHover(const PointerEvent& event) {
  CallOwner(FindOwned(), &CWidget::OnPointerHover, event);
}

void CElement::OnPointerLeave(const PointerEvent& event) {
  CallOwner(FindOwned(), &CWidget::OnPointerLeave, event);
}

void CElement::OnClick(const PointerEvent& event) { CallOwner(this, &CWidget::OnClick, event); }

void CElement::OnAuxButton(const PointerEvent& event) {
  CallOwner(this, &CWidget::OnAuxButton, event);
}

void CElement::OnDrag(const PointerEvent& event) { CallOwner(this, &CWidget::OnDrag, event); }

bool CElement::OnKey(SetupActionCode action) { return CallOwner(this, &CWidget::OnKey, action); }

void CElement::FocusIn() { CallOwner(this, &CWidget::OnFocusIn); }

void CElement::FocusOut() { CallOwner(this, &CWidget::OnFocusOut); }

void CElement::OnTimer(uint32_t argument) { CallOwner(this, &CWidget::OnTimer, argument); }

void CElement::SendCommand(Command command) { CallOwner(this, &CWidget::OnCommand, command); }

void CElement::SendCommandToAncestor(Command command) {
  CallOwner(FindOwnedAncestor(), &CWidget::OnCommand, command);
}

void CElement::BroadcastCommand(Command command) {
  const Ref<CElement> self(this);
  SendCommand(command);
  std::vector<WeakRef<CElement>> children;
  for (CElement& child : Children()) children.emplace_back(&child);
  for (const WeakRef<CElement>& child : children) {
    if (child) child->BroadcastCommand(command);
  }
}

uint64_t CElement::OwnerHookA() { return CallOwner(this, &CWidget::HookA); }
void CElement::OwnerHookB() { CallOwner(this, &CWidget::HookB); }
uint64_t CElement::OwnerHookC() { return CallOwner(this, &CWidget::HookC); }
void CElement::OwnerHookD() { CallOwner(this, &CWidget::HookD); }
void CElement::OwnerHookE() { CallOwner(this, &CWidget::HookE); }

}  // namespace qorv
