#include "gui/controls/containers/container.h"

#include "gui/controls/auto_height_listener.h"
#include "gui/runtime/scale.h"

namespace qorv {

std::optional<Direction> DirectionOfArrow(SetupActionCode action) {
  if (action == SETUP_ACTION_LEFT || action == SETUP_ACTION_UP) return Direction::Backward;
  if (action == SETUP_ACTION_RIGHT || action == SETUP_ACTION_DOWN) return Direction::Forward;
  return std::nullopt;
}

CElement* FindFocusable(CElement* start, Direction direction) {
  return direction == Direction::Forward ? CElement::FindFocusableForward(start)
                                         : CElement::FindFocusableBackward(start);
}

CElement* CContainer::FindBeside(Direction direction) {
  const CElement* current = GetElement()->GetActiveChild();
  if (!current || !IsInside(*current, *GetElement())) return FindFromEnd(direction);
  return FindFocusable(
      direction == Direction::Forward ? current->GetNextSibling() : current->GetPrevSibling(),
      direction);
}

CElement* CContainer::FindFromEnd(Direction direction) {
  const CElement& holder = *GetChildContainer();
  return FindFocusable(
      direction == Direction::Forward ? holder.GetFirstChild() : holder.GetLastChild(), direction);
}

CElement* CContainer::FindInRing(Direction direction) {
  CElement* found = FindBeside(direction);
  return found ? found : FindFromEnd(direction);
}

bool CContainer::Focus(CElement* element) {
  GetGuiApplication().SetFocus(element);
  return element != nullptr;
}

void CContainer::VisitWithoutFocus(CElement& element) {
  element.FocusIn();
  if (QueryFocusable(FocusQuery::Focused) != &element) element.FocusOut();
}

void CContainer::RecordFocusChild() {
  CElement& element = *GetElement();
  // A chain of active children that led back up would have no end.
  if (gLastFocusedElement && IsInside(*gLastFocusedElement, element)) {
    element.SetActiveChild(gLastFocusedElement.Get());
  }
  gLastFocusedElement = &element;
  PassOn(CHILD_FOCUS_IN);
}

void CContainer::RearrangeParent() {
  CElement* parent = GetElement()->GetParent();
  ILayoutManager* layout = parent ? parent->GetLayoutManager() : nullptr;
  if (!layout) return;
  layout->ApplyOrder(*parent);
  PassOn(CHILD_SIZE_CHANGED);
}

void CContainer::ApplySpacing(ILayoutManager& layout) const {
  layout.SetMarginX(ScaleX(LayoutParam.MarginX));
  layout.SetMarginY(ScaleY(LayoutParam.MarginY));
  layout.SetSpacingX(ScaleX(LayoutParam.SpacingX));
  layout.SetSpacingY(ScaleY(LayoutParam.SpacingY));
}

void CContainer::FitContent(CElement& content, Axis axis) {
  const int size = SizeAlong(*GetElement(), axis) - 2 * (axis == Axis::Vertical ? InsetY : InsetX);
  ResizeAlong(InnerElement(), axis, size);
  ResizeAlong(content, axis, size);
}

void CContainer::FitHeight(CElement& content, int childrenHeight) {
  if (!GetElement()->GetAutoHeight()) return FitContent(content, Axis::Vertical);
  ResizeAlong(content, Axis::Vertical, childrenHeight);
  ResizeAlong(InnerElement(), Axis::Vertical, childrenHeight);
}

void CContainer::FollowHeightOf(CElement& content) {
  if (GetElement()->GetAutoHeight() && !std::exchange(followsContent_, true)) {
    CAutoHeightListener::Watch(content, *this);
  }
  OnHeightChanged();
}

}  // namespace qorv
