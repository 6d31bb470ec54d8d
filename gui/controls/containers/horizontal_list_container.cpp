#include "gui/controls/containers/horizontal_list_container.h"

#include "gui/runtime/scale.h"

namespace qorv {
namespace {

constexpr Axis kAxis = Axis::Horizontal;

}  // namespace

CHorizontalListContainer::CHorizontalListContainer(CElement& parent)
    : CScrollingContainer(parent, MoveAxes::Both), layout_(MakeRef<CListLayout>(kAxis)) {
  SetClassInfo(kClassInfo);
  Content().SetAutoSize(true);
  Content().SetLayoutManager(layout_);
}

void CHorizontalListContainer::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  for (const ControlAttribute& attribute : attributes) {
    if (attribute.Id == ControlAttributeId::SelectOnFocus) selectOnFocus_ = attribute.AsFlag();
    if (attribute.Id == ControlAttributeId::PassOnAtEnds) passOnAtEnds_ = attribute.AsFlag();
  }
  layout_->StartOffset = ScaleX(LayoutParam.ListStartOffset);
  layout_->Gap = ScaleX(LayoutParam.ListGap);
  Content().DoLayout();
}

bool CHorizontalListContainer::OnKey(SetupActionCode action) {
  SettleScrolling();
  if (const auto direction = DirectionOfArrow(action)) return Step(*direction);
  if (action == SETUP_ACTION_HOME) return FocusFirstOfScreen(kAxis, layout_->Gap);
  if (action == SETUP_ACTION_END) return FocusLastOfScreen(kAxis, layout_->Gap);
  return false;
}

void CHorizontalListContainer::OnCommand(Command command) {
  if (command == NAV_LEFT || command == NAV_RIGHT) {
    OnKey(*ActionOfCommand(command));
  } else if (command == CHILD_FOCUS_IN) {
    RecordFocusChild();
    GetElement()->UpdateSelectedChild();
  } else {
    PassOn(command);
  }
}

bool CHorizontalListContainer::Step(Direction direction) {
  const Ref<CElement> found = passOnAtEnds_ ? FindBeside(direction) : FindInRing(direction);
  if (!found) {
    if (passOnAtEnds_ && direction == Direction::Backward) PassOn(NAV_LEFT);
    return false;
  }
  Reveal(found.Get(), kAxis, EdgeAhead(direction), layout_->Gap);
  Focus(found.Get());
  if (selectOnFocus_) found->OnKey(SETUP_ACTION_ENTER);
  return true;
}

}  // namespace qorv
