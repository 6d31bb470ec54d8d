/*
 * Turns left and right commands into key actions for a tab bar among its children, and answers a
 * focus change by recording the child and reporting the item of the control at the end of the
 * chain of active children.
 */
#include "gui/controls/containers/setup_page_container.h"

#include "gui/controls/containers/horizontal_list_container.h"

namespace qorv {

CQorvSetupPageContainer::CQorvSetupPageContainer(CElement& parent) : CPageContainer(parent) {
  SetClassInfo(kClassInfo);
}

void CQorvSetupPageContainer::OnCommand(Command command) {
  if (!TakesCommands()) return;
  switch (command) {
    case NAV_LEFT: SendToTabBar(SETUP_ACTION_LEFT); break;
    case NAV_RIGHT: SendToTabBar(SETUP_ACTION_RIGHT); break;
    case NAV_TAB: PassOn(command); break;
    case CHILD_FOCUS_IN:
      RecordFocusChild();
      GetElement()->UpdateSelectedChild();
      ReportPage();
      break;
    default: break;
  }
}

void CQorvSetupPageContainer::SendToTabBar(SetupActionCode action) {
  for (CElement& child : GetElement()->Children()) {
    if (!OwnerAs<CHorizontalListContainer>(child)) continue;
    // A tab bar that passes the key on at its end sends it back here.
    if (std::exchange(askingTabBar_, true)) return;
    child.OnKey(action);
    // The call that comes back returns at the exchange above, so only the outermost call clears
    // the flag.
    askingTabBar_ = false;
    return;
  }
}

void CQorvSetupPageContainer::ReportPage() {
  const CElement* page = GetElement()->GetActiveChild();
  // A tab bar is not a page, and a page without an active child has no focused control to name, so
  // neither is reported.
  if (!page || !OwnerAs<CPageContainer>(*page) || !page->GetActiveChild()) return;
  const CElement* focused = page;
  while (focused->GetActiveChild()) focused = focused->GetActiveChild();
  if (const CControl* control = ControlOf(*focused)) {
    Report(CONTROL_EVENT_PAGE_SELECT, control->GetItem());
  }
}

}  // namespace qorv
