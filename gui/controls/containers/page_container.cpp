#include "gui/controls/containers/page_container.h"

#include "gui/runtime/desktop.h"

namespace qorv {

bool gPageTransitionIdle = true;

namespace {

// Set while End is offered to the ancestors of the last control, among which are pages.
bool gOfferingEnd = false;

// The modes above the named ones behave as the horizontal one.
bool IsHorizontal(PageNavigation mode) {
  return mode == PageNavigation::Horizontal || mode > PageNavigation::PassEverythingOn;
}

bool Wraps(PageNavigation mode) {
  return mode != PageNavigation::PassOnAtEnds && mode != PageNavigation::StopAtEnds;
}

bool SearchesVertically(PageNavigation mode) {
  return mode == PageNavigation::Wrap || mode == PageNavigation::PassOnAtEnds;
}

bool LetsLeave(PageNavigation mode, Command vertical) {
  return mode == PageNavigation::WrapBothLeave ||
         mode ==
             (vertical == NAV_UP ? PageNavigation::WrapUpLeaves : PageNavigation::WrapDownLeaves);
}

}  // namespace

CPageContainer::CPageContainer(CElement& parent)
    : CContainer(parent), transition_(*this, kTransitionMs, EaseCubic) {
  SetClassInfo(kClassInfo);
}

CPageContainer::~CPageContainer() {
  if (transition_.Running) gPageTransitionIdle = true;
}

void CPageContainer::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  for (const ControlAttribute& attribute : attributes) {
    switch (attribute.Id) {
      case ControlAttributeId::NavigationMode:
        navigation_ = attribute.AsEnum<PageNavigation>();
        break;
      case ControlAttributeId::RefreshPeriod:
        refreshTimer_.Start(*this, static_cast<uint8_t>(attribute.AsInt()));
        break;
      case ControlAttributeId::ClipChildren: GetElement()->SetClipChildren(true); break;
      default: break;
    }
  }
}

bool CPageContainer::OnKey(SetupActionCode action) {
  if (gOfferingEnd && action == SETUP_ACTION_END) return false;

  const auto direction = action == SETUP_ACTION_TAB ? Direction::Forward : DirectionOfArrow(action);
  if (direction == Direction::Backward) {
    if (Focus(QueryFocusable(FocusQuery::PreviousEnabled))) return true;
    if (Focus(QueryFocusable(FocusQuery::Last))) return true;
  } else if (direction == Direction::Forward) {
    if (Focus(QueryFocusable(FocusQuery::NextEnabled))) return true;
    if (Focus(QueryFocusable(FocusQuery::First))) return true;
  } else if (action == SETUP_ACTION_HOME) {
    GetGuiApplication().FocusFirst();
    return true;
  } else if (action == SETUP_ACTION_END && FocusLast()) {
    return true;
  }
  return Report(static_cast<ControlEventCode>(action));
}

bool CPageContainer::FocusLast() {
  const Ref<CElement> last = QueryFocusable(FocusQuery::LastEnabled);
  if (!Focus(last.Get())) return false;
  // An enclosing list scrolls to its end.
  const bool wasOffering = std::exchange(gOfferingEnd, true);
  Ref<CElement> above = last->GetParent();
  while (above && !above->OnKey(SETUP_ACTION_END)) above = above->GetParent();
  gOfferingEnd = wasOffering;
  return true;
}

void CPageContainer::OnCommand(Command command) {
  if (!TakesCommands()) return;
  if (navigation_ == PageNavigation::PassEverythingOn) return PassOn(command);

  const bool horizontal = IsHorizontal(navigation_);
  switch (command) {
    case NAV_LEFT:
    case NAV_RIGHT:
    case NAV_UP:
    case NAV_DOWN: {
      const Direction direction = *DirectionOfArrow(*ActionOfCommand(command));
      horizontal ? OnArrowInRow(command, direction) : OnArrow(command, direction);
      break;
    }
    case NAV_TAB:
      if (!horizontal) return PassOn(command);
      Focus(FindInRing(Direction::Forward));
      break;
    case CHILD_FOCUS_IN:
      RecordFocusChild();
      if (!horizontal) GetElement()->UpdateSelectedChild();
      break;
    case CHILD_LAYOUT_CHANGED:
      GetElement()->MarkLayoutDirty();
      PassOn(command);
      break;
    default: break;
  }
}

void CPageContainer::OnArrow(Command command, Direction direction) {
  if ((command == NAV_UP || command == NAV_DOWN) && !SearchesVertically(navigation_)) {
    if (LetsLeave(navigation_, command)) PassOn(command);
    return;
  }
  if (Focus(FindBeside(direction))) return;
  if (Wraps(navigation_) || IsTopLevel()) {
    Focus(FindFromEnd(direction));
  } else if (navigation_ != PageNavigation::StopAtEnds) {
    PassOn(command);
  }
}

void CPageContainer::OnArrowInRow(Command command, Direction direction) {
  if (command == NAV_UP || command == NAV_DOWN) return;
  if (!Focus(FindBeside(direction))) PassOn(command);
}

bool CPageContainer::TakesCommands() const {
  return GetElement()->GetParent() && GetElement() != GetDesktop().GetContentElement();
}

bool CPageContainer::IsTopLevel() const {
  return GetElement()->FindOwnedAncestor() == GetDesktop().GetContentElement();
}

void CPageContainer::BeginTransition() {
  CElement& element = *GetElement();
  if (!restPosition_) restPosition_ = PositionOf(element);
  transitionPath_ = {{restPosition_->X + element.GetWidth(), restPosition_->Y}, *restPosition_};
  element.SetAlpha(kit::kOpaque);  // A fade may have been cut off.
  if (FadeOut) element.SetVisible(true);
  transition_.Start();
  gPageTransitionIdle = false;
  // Otherwise the page would show at its rest position for one frame.
  CPageContainer::OnAnimationStep(transition_.ClientId, 0);
}

void CPageContainer::FinishTransition() {
  if (!transition_.Running) return;
  transition_.Stop();
  CPageContainer::OnAnimationFinished(transition_.ClientId);
}

void CPageContainer::OnAnimationStep(uint32_t, double progress) {
  if (FadeOut) {
    GetElement()->SetAlpha(static_cast<uint8_t>((1.0 - progress) * kit::kOpaque));
  } else {
    MoveTo(*GetElement(), transitionPath_.At(progress));
  }
}

void CPageContainer::OnAnimationFinished(uint32_t) {
  CElement& element = *GetElement();
  if (std::exchange(FadeOut, false)) {
    element.SetAlpha(kit::kOpaque);
    element.SetVisible(false);
  }
  MoveTo(element, transitionPath_.To);
  gPageTransitionIdle = true;
}

}  // namespace qorv
