/*
 * Ties a widget to its element and passes pointer events up the tree. The constructor makes the
 * element and becomes its owner. The pointer handlers here all go to PassToParent, so an override
 * that does not call the base version ends the event's way up.
 */
#include "gui/runtime/widget.h"

namespace qorv {

CWidget::CWidget(CElement& parent) {
  CElement& element = parent.CreateChild();
  // Set before the parent is told, so that the element already has its widget by then.
  element.SetOwner(this);
  parent.NotifyChildAdded(element);
}

void CWidget::OnPointerDown(const PointerEvent& event) {
  PassToParent(&CElement::OnPointerDown, event);
}

void CWidget::OnPointerUp(const PointerEvent& event) {
  PassToParent(&CElement::OnPointerUp, event);
}

void CWidget::OnPointerUpOutside(const PointerEvent& event) {
  PassToParent(&CElement::OnPointerUpOutside, event);
}

void CWidget::OnClick(const PointerEvent& event) { PassToParent(&CElement::OnClick, event); }

void CWidget::OnAuxButton(const PointerEvent& event) {
  PassToParent(&CElement::OnAuxButton, event);
}

void CWidget::OnPointerHover(const PointerEvent& event) {
  PassToParent(&CElement::OnPointerHover, event);
}

void CWidget::OnPointerLeave(const PointerEvent& event) {
  PassToParent(&CElement::OnPointerLeave, event);
}

// Without an element or a parent the event is dropped.
void CWidget::PassToParent(void (CElement::*handler)(const PointerEvent&),
                           const PointerEvent& event) {
  if (CElement* parent = element_ ? element_->GetParent() : nullptr) (parent->*handler)(event);
}

}  // namespace qorv
