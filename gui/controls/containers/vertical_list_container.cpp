#include "gui/controls/containers/vertical_list_container.h"

#include <algorithm>

#include "gui/runtime/scale.h"

namespace qorv {
namespace {

constexpr Axis kAxis = Axis::Vertical;

// The visible row that the line at `y` cuts through.
const CElement* RowCutAt(const CElement& content, int y) {
  for (const CElement& row : content.Children()) {
    if (row.GetVisible() && row.GetAbsY() < y && y < AbsEndAlong(row, kAxis)) return &row;
  }
  return nullptr;
}

// The first visible row going forward, or the last going backward.
CElement* OutermostRow(const CElement& content, Direction inward) {
  const bool forward = inward == Direction::Forward;
  CElement* row = forward ? content.GetFirstChild() : content.GetLastChild();
  while (row && !row->GetVisible()) row = forward ? row->GetNextSibling() : row->GetPrevSibling();
  return row;
}

}  // namespace

CVerticalListContainer::CVerticalListContainer(CElement& parent)
    : CScrollingContainer(parent, MoveAxes::Vertical), layout_(MakeRef<CListLayout>(kAxis)) {
  SetClassInfo(kClassInfo);
  Content().SetAutoHeight(true);
  Content().SetLayoutManager(layout_);
}

void CVerticalListContainer::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  layout_->StartOffset = ScaleX(LayoutParam.ListStartOffset);
  layout_->Gap = ScaleX(LayoutParam.ListGap);
  Content().DoLayout();
}

bool CVerticalListContainer::OnKey(SetupActionCode action) {
  SettleScrolling();
  switch (action) {
    case SETUP_ACTION_UP: Step(Direction::Backward); break;
    case SETUP_ACTION_DOWN: Step(Direction::Forward); break;
    case SETUP_ACTION_PAGE_UP: PageUp(); break;
    case SETUP_ACTION_PAGE_DOWN: PageDown(); break;
    case SETUP_ACTION_HOME: Focus(ScrollToEnd(Direction::Backward)); break;
    case SETUP_ACTION_END: Focus(ScrollToEnd(Direction::Forward)); break;
    case SETUP_ACTION_SELECT_LAST:
      if (const Ref<CElement> last = ScrollToEnd(Direction::Forward)) VisitWithoutFocus(*last);
      break;
    default: return false;
  }
  return true;
}

void CVerticalListContainer::OnCommand(Command command) {
  switch (command) {
    case NAV_UP:
    case NAV_DOWN:
    case NAV_PAGE_UP:
    case NAV_PAGE_DOWN:
    case NAV_HOME:
    case NAV_END: OnKey(*ActionOfCommand(command)); break;
    case NAV_SHOW_FOCUSED: ShowFocused(); break;
    case CHILD_SIZE_CHANGED:
      RearrangeParent();
      GetElement()->MarkLayoutDirty();
      break;
    case CHILD_FOCUS_IN:
      RecordFocusChild();
      GetElement()->UpdateSelectedChild();
      break;
    case CHILD_FOCUS_OUT: break;
    default: PassOn(command); break;
  }
}

void CVerticalListContainer::Step(Direction direction) {
  if (!GetElement()->GetActiveChild()) return;
  CElement* found = FindBeside(direction);
  Reveal(found, kAxis, EdgeAhead(direction), ScaleY(LayoutParam.ListGap));
  // Past the last focusable row there may be rows to read.
  Focus(found ? found : ScrollToEnd(direction));
}

CElement* CVerticalListContainer::ScrollToEnd(Direction direction) {
  const Direction inward =
      direction == Direction::Forward ? Direction::Backward : Direction::Forward;
  CElement* row = OutermostRow(Content(), inward);
  if (row && Content().GetHeight() > Viewport().GetHeight()) {
    PlaceNear(Content(), *row, Viewport(), ScaleX(LayoutParam.ListGap), kAxis,
              EdgeAhead(direction));
  }
  return FindFocusable(row, inward);
}

// A page ends where a row is cut, so that the next one shows that row whole.
void CVerticalListContainer::PageUp() {
  const CElement& list = *GetElement();
  if (Content().GetHeight() < list.GetHeight()) return;
  const CElement* cut = RowCutAt(Content(), list.GetAbsY());
  int page = cut ? AbsEndAlong(list, kAxis) - AbsEndAlong(*cut, kAxis) : 0;
  if (page <= 0) page = list.GetHeight();
  const int distance = std::min(-Content().GetY(), page);
  if (distance > 0) ScrollPage(distance);
}

void CVerticalListContainer::PageDown() {
  const CElement& list = *GetElement();
  if (Content().GetHeight() < list.GetHeight()) return;
  const CElement* cut = RowCutAt(Content(), AbsEndAlong(list, kAxis));
  int page = cut ? cut->GetAbsY() - list.GetAbsY() : 0;
  if (page <= 0) page = list.GetHeight();
  const int distance = std::min(Content().GetHeight() + Content().GetY() - list.GetHeight(), page);
  if (distance > 0) ScrollPage(-distance);
}

void CVerticalListContainer::ScrollPage(int distance) {
  Content().SetY(Content().GetY() + distance);
  const CElement& list = *GetElement();
  for (CElement& row : Content().Children()) {
    CElement* found = FindFocusable(&row, Direction::Forward);
    if (found && found->GetAbsY() > list.GetAbsY() && found->GetAbsY() < AbsEndAlong(list, kAxis)) {
      Focus(found);
      return;
    }
  }
}

void CVerticalListContainer::ShowFocused() {
  const CElement* focused = QueryFocusable(FocusQuery::Focused);
  if (!focused || !IsInside(*focused, Content())) return;
  SettleScrolling();
  const int margin = ScaleY(LayoutParam.ListGap);
  const CElement& shown = ShownWith(*focused, kAxis, margin);
  for (const ViewportEdge edge : {ViewportEdge::Far, ViewportEdge::Near}) {
    if (!SticksOut(shown, kAxis, edge)) continue;
    return PlaceNearImmediate(Content(), shown, Viewport(), margin, edge);
  }
}

}  // namespace qorv
