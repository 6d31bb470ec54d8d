#include "gui/controls/containers/flow_container.h"

#include <algorithm>

namespace qorv {

CFlowContainer::CFlowContainer(CElement& parent)
    : CContainer(parent), content_(InnerElement().CreateChild()), layout_(MakeRef<CFlowLayout>()) {
  content_.SetLayoutManager(layout_);
}

void CFlowContainer::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  ApplySpacing(*layout_);
  content_.DoLayout();
}

void CFlowContainer::OnPointerUp(const PointerEvent&) {
  content_.DoLayout();
  std::vector<CElement*> children = layout_->Order();
  std::ranges::sort(children, {},
                    [](const CElement* child) { return std::pair(child->GetX(), child->GetY()); });
  ReorderFocusables(children);
}

bool CFlowContainer::OnKey(SetupActionCode action) {
  if (const auto direction = DirectionOfArrow(action)) {
    return Focus(QueryFocusable(direction == Direction::Forward ? FocusQuery::NextEnabled
                                                                : FocusQuery::PreviousEnabled));
  }
  if (action == SETUP_ACTION_END) return Focus(QueryFocusable(FocusQuery::LastEnabled));
  if (action != SETUP_ACTION_HOME) return false;
  GetGuiApplication().FocusFirst();
  return true;
}

void CFlowContainer::OnCommand(Command command) {
  // The children turn their keys into commands.
  if (const auto action = ActionOfCommand(command)) {
    if (!OnKey(*action)) PassOn(command);
  } else if (command == CHILD_FOCUS_IN) {
    RecordFocusChild();
  } else {
    CControl::OnCommand(command);
  }
}

}  // namespace qorv
