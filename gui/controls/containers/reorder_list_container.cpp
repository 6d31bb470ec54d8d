#include "gui/controls/containers/reorder_list_container.h"

#include "gui/runtime/scale.h"

namespace qorv {

CReorderListContainer::CReorderListContainer(CElement& parent)
    : CScrollingContainer(parent, MoveAxes::Both), layout_(MakeRef<CReorderLayout>()) {
  Content().SetLayoutManager(layout_);
  Content().AddEventHandler(MakeEventListener(*this, &CReorderListContainer::FitStack),
                            kEventLayoutInvalidated);
}

void CReorderListContainer::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  const Axis axis =
      LayoutParam.Orientation == ListOrientation::Column ? Axis::Vertical : Axis::Horizontal;
  layout_->StackAxis = axis;
  layout_->Margin = ScaleAlong(axis, LayoutParam.ListStartOffset);
  layout_->Gap = ScaleAlong(axis, LayoutParam.ListGap);
  Content().DoLayout();
  FitAlong(axis);
  FitAlong(CrossAxis(axis));
}

void CReorderListContainer::FitAlong(Axis axis) {
  if (axis == layout_->StackAxis) {
    FitContent(Viewport(), axis);
    ResizeAlong(Content(), axis, layout_->ContentSize());
    return;
  }
  // The children take every press, so the extra room is where the list is scrolled by pointer.
  const int size = SizeAlong(*GetElement(), axis) + LayoutParam.ExtraCrossSize;
  for (CElement* element : {&InnerElement(), &Viewport(), &Content()}) {
    ResizeAlong(*element, axis, size);
  }
}

void CReorderListContainer::SetData(ControlData data) {
  CControl::SetData(std::move(data));
  const auto* ids = std::get_if<EntryOrder>(&GetData());
  if (!ids) return;
  const std::vector<CElement*> children = layout_->Order();
  for (size_t i = 0; i < children.size() && i < ids->size(); ++i) children[i]->SetId((*ids)[i]);
  idsWithoutChild_.assign(ids->begin() + std::min(children.size(), ids->size()), ids->end());
}

// The dropped child is the one under the pointer, since it follows the pointer.
CElement* CReorderListContainer::ChildHolding(CElement* element) const {
  while (element && element->GetParent() != &Content()) element = element->GetParent();
  return element;
}

void CReorderListContainer::OnPointerUp(const PointerEvent& event) {
  const std::vector<CElement*> children = layout_->Order();
  if (children.empty()) return;
  layout_->ApplyOrder(Content());
  ReorderFocusables(children);
  // What was moved is what the user is working on.
  if (CElement* dropped = ChildHolding(event.Hit); dropped && dropped->GetFocusable()) {
    Focus(dropped);
  }

  EntryOrder ids;
  for (const CElement* child : children) ids.push_back(static_cast<uint16_t>(child->GetId()));
  ids.insert(ids.end(), idsWithoutChild_.begin(), idsWithoutChild_.end());
  if (GetItem() != nullptr) Report(CONTROL_EVENT_SELECT, std::move(ids));
}

bool CReorderListContainer::OnKey(SetupActionCode action) {
  SettleScrolling();
  const Axis axis = layout_->StackAxis;
  if (action == SETUP_ACTION_HOME) return FocusFirstOfScreen(axis, ScaleX(LayoutParam.ListGap));
  if (action == SETUP_ACTION_END) return FocusLastOfScreen(axis, ScaleX(LayoutParam.ListGap));
  const auto direction = DirectionOfArrow(action);
  if (!direction) return false;

  CElement* found = FindBeside(*direction);
  Reveal(found, axis, EdgeAhead(*direction), layout_->Gap);
  if (!Focus(found)) PassOn(direction == Direction::Forward ? NAV_DOWN : NAV_UP);
  return true;
}

void CReorderListContainer::OnCommand(Command command) {
  if (ServesCommand(command)) {
    OnKey(*ActionOfCommand(command));
  } else if (command == CHILD_FOCUS_IN) {
    RecordFocusChild();
    GetElement()->UpdateSelectedChild();
  } else if (command != CHILD_FOCUS_OUT) {
    PassOn(command);
  }
}

// A row serves left and right, a column all the other keys of a list.
bool CReorderListContainer::ServesCommand(Command command) const {
  if (!ActionOfCommand(command) || command == NAV_TAB) return false;
  const bool sideways = command == NAV_LEFT || command == NAV_RIGHT;
  return sideways == (layout_->StackAxis == Axis::Horizontal);
}

}  // namespace qorv
