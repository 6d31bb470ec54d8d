#include "gui/controls/containers/vertical_list_container.h"

#include <algorithm>
#include <vector>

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

std::vector<const CElement*> ShownRows(const CElement& content) {
  std::vector<const CElement*> rows;
  for (const CElement& row : content.Children()) {
    if (row.GetVisible() && !row.GetExcludeFromLayout()) rows.push_back(&row);
  }
  return rows;
}

// Where the view starts that shows the row first: the first row also shows what lies above it.
int TopOf(const std::vector<const CElement*>& rows, size_t row) {
  return row == 0 ? 0 : rows[row]->GetY();
}

int EndOf(const CElement& row) { return row.GetY() + row.GetHeight(); }

// How much of the room a view from `top` shows: up to the first row that does not fit.
int WholeRowsHeight(const std::vector<const CElement*>& rows, int top, int room) {
  for (size_t row = 0; row < rows.size(); ++row) {
    if (TopOf(rows, row) < top || EndOf(*rows[row]) <= top + room) continue;
    return TopOf(rows, row) > top ? TopOf(rows, row) - top : room;
  }
  return room;
}

}  // namespace

CVerticalListContainer::CVerticalListContainer(CElement& parent)
    : CScrollingContainer(parent, MoveAxes::Vertical), layout_(MakeRef<CListLayout>(kAxis)) {
  SetClassInfo(kClassInfo);
  Content().SetAutoHeight(true);
  Content().SetLayoutManager(layout_);
  // Rows that change their heights, a language change among other things, lay the content out.
  Content().AddEventHandler(MakeEventListener(*this, &CVerticalListContainer::KeepWholeRows),
                            kEventLayoutInvalidated | kEventHeight);
}

void CVerticalListContainer::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  for (const ControlAttribute& attribute : attributes) {
    if (attribute.Id == ControlAttributeId::WholeRows) wholeRows_ = attribute.AsFlag();
  }
  layout_->StartOffset = ScaleX(LayoutParam.ListStartOffset);
  layout_->Gap = ScaleX(LayoutParam.ListGap);
  Content().DoLayout();
  KeepWholeRows();
}

void CVerticalListContainer::OnHeightChanged() {
  CScrollingContainer::OnHeightChanged();
  KeepWholeRows();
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
  KeepWholeRows();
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
    case NAV_SHOW_FOCUSED:
      ShowFocused();
      KeepWholeRows();
      break;
    case CHILD_SIZE_CHANGED:
      RearrangeParent();
      GetElement()->MarkLayoutDirty();
      KeepWholeRows();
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

// Keys and layout may leave the content anywhere; it comes to rest where only whole rows show, with
// the focused one among them.
void CVerticalListContainer::KeepWholeRows() {
  const int room = Room();
  if (!wholeRows_ || keepingWholeRows_ || room <= 0) return;
  keepingWholeRows_ = true;
  const kit::Point resting = RestingPlaceOf(Content());
  const int top = WholeRowsTop(-resting.Y, room);
  ResizeAlong(Viewport(), kAxis, WholeRowsHeight(ShownRows(Content()), top, room));
  RedirectSlide(Content(), {resting.X, -top});
  keepingWholeRows_ = false;
}

int CVerticalListContainer::Room() const { return GetElement()->GetHeight() - 2 * InsetY; }

int CVerticalListContainer::WholeRowsTop(int top, int room) {
  const std::vector<const CElement*> rows = ShownRows(Content());
  if (rows.empty() || top <= 0) return 0;
  // The last row ends the view; from further down, nothing more would show.
  const int end = EndOf(*rows.back());
  size_t lastTop = rows.size() - 1;
  while (lastTop > 0 && end - TopOf(rows, lastTop - 1) <= room) --lastTop;

  size_t first = 0;
  while (first < rows.size() && TopOf(rows, first) < top) ++first;
  // A row that the top cuts and that is taller than the view scrolls within itself.
  if (first > 0 && top < EndOf(*rows[first - 1]) && rows[first - 1]->GetHeight() > room) {
    return top;
  }
  first = std::min(first, lastTop);

  const CElement* focused = QueryFocusable(FocusQuery::Focused);
  if (focused && IsInside(*focused, Content())) {
    while (focused->GetParent() != &Content()) focused = focused->GetParent();
    const auto row = std::ranges::find(rows, focused);
    const size_t at = static_cast<size_t>(row - rows.begin());
    if (row != rows.end() && focused->GetHeight() <= room) {
      if (at < first) first = at;
      while (first < at && EndOf(*focused) - TopOf(rows, first) > room) ++first;
    }
  }
  return TopOf(rows, first);
}

}  // namespace qorv
