#include "gui/controls/containers/popup_container.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <tuple>
#include <vector>

#include "gui/controls/geometry.h"

namespace qorv {
namespace {

// Tells the popup's slide from the page's transition.
constexpr uint32_t kSlideId = 1;

bool HoldsFocusable(CElement& child) {
  const CElement* found = CElement::FindFocusableForward(&child);
  return found && (found == &child || IsInside(*found, child));
}

// Sorts by `before`, keeping the children's own order where it does not decide. std::stable_sort is
// not used: with some standard libraries it reaches a deprecated call.
template <typename Before>
void SortKeepingTies(std::span<CElement*> children, const std::vector<CElement*>& order,
                     Before before) {
  const auto place = [&](const CElement* child) { return std::ranges::find(order, child); };
  std::ranges::sort(children, [&](const CElement* left, const CElement* right) {
    if (before(left, right)) return true;
    if (before(right, left)) return false;
    return place(left) < place(right);
  });
}

std::vector<CElement*> ChildrenHoldingFocusables(const CElement& popup) {
  std::vector<CElement*> children;
  for (CElement& child : popup.Children()) {
    if (HoldsFocusable(child)) children.push_back(&child);
  }
  return children;
}

// The children that hold something to focus, as the popup is read: in rows from the top, each row
// from the left. A child that begins above the end of a row's first child belongs to that row.
std::vector<CElement*> ChildrenAsLaidOut(const CElement& popup) {
  std::vector<CElement*> children = ChildrenHoldingFocusables(popup);
  const std::vector<CElement*> order = children;
  SortKeepingTies(children, order, [](const CElement* left, const CElement* right) {
    return left->GetAbsY() < right->GetAbsY();
  });
  for (auto row = children.begin(); row != children.end();) {
    const int rowEnd = AbsEndAlong(**row, Axis::Vertical);
    const auto next = std::find_if(row, children.end(), [rowEnd](const CElement* child) {
      return child->GetAbsY() >= rowEnd;
    });
    SortKeepingTies({row, next}, order, [](const CElement* left, const CElement* right) {
      return left->GetAbsX() < right->GetAbsX();
    });
    row = next;
  }
  return children;
}

// Where an arrow leads: along which axis, and towards its end or its start.
struct Way {
  Axis Along;
  Direction Towards;
};

Way WayOf(Command command) {
  const Axis axis = command == NAV_UP || command == NAV_DOWN ? Axis::Vertical : Axis::Horizontal;
  return {axis,
          command == NAV_RIGHT || command == NAV_DOWN ? Direction::Forward : Direction::Backward};
}

// Two children lie in different rows when neither reaches into the other's height.
bool LieInSeveralRows(std::span<CElement* const> children) {
  for (const CElement* child : children) {
    for (const CElement* other : children) {
      if (AbsStartAlong(*other, Axis::Vertical) >= AbsEndAlong(*child, Axis::Vertical)) return true;
    }
  }
  return false;
}

// Where an element lies along the way of an arrow and across it.
struct Extent {
  int Start;
  int End;
};
struct Place {
  Extent Along;
  Extent Across;
};

Place PlaceOf(const CElement& element, Way way) {
  const Axis across = CrossAxis(way.Along);
  return {{AbsStartAlong(element, way.Along), AbsEndAlong(element, way.Along)},
          {AbsStartAlong(element, across), AbsEndAlong(element, across)}};
}

// The side by side distance counts for more than the distance ahead, so that what lies straight
// ahead wins over what lies aslant but a little nearer.
constexpr int kAcrossWeight = 4;

// Among the children that lie wholly beyond `from` that way, the nearest; on a tie, the one whose
// middle is nearest in line, then the first child. The controls of a popup stand in rows, which
// need not make columns: Left and Right keep to the row, Up and Down go to any row.
CElement* NearestBeyond(std::span<CElement* const> children, Place from, Way way) {
  CElement* nearest = nullptr;
  std::pair<int, int> best;
  for (CElement* child : children) {
    const Place place = PlaceOf(*child, way);
    const int ahead = way.Towards == Direction::Forward ? place.Along.Start - from.Along.End
                                                        : from.Along.Start - place.Along.End;
    const int apart = std::max(place.Across.Start, from.Across.Start) -
                      std::min(place.Across.End, from.Across.End);
    if (ahead < 0 || (way.Along == Axis::Horizontal && apart >= 0)) continue;
    const int aside = std::max(0, apart);
    const int middles =
        std::abs(place.Across.Start + place.Across.End - from.Across.Start - from.Across.End);
    const std::pair<int, int> score = {ahead + kAcrossWeight * aside, middles};
    if (!nearest || score < best) std::tie(nearest, best) = std::tie(child, score);
  }
  return nearest;
}

// Where nothing lies that way, the arrow goes round: it goes on from beyond the children on the
// other side, in line with where it started.
Place OtherSideOf(std::span<CElement* const> children, Place from, Way way) {
  const bool forward = way.Towards == Direction::Forward;
  int edge = forward ? from.Along.Start : from.Along.End;
  for (const CElement* child : children) {
    const Extent own = PlaceOf(*child, way).Along;
    edge = forward ? std::min(edge, own.Start) : std::max(edge, own.End);
  }
  const int length = from.Along.End - from.Along.Start;
  return {forward ? Extent{edge - length, edge} : Extent{edge, edge + length}, from.Across};
}

}  // namespace

CPopupContainer::CPopupContainer(CElement& parent)
    : CPageContainer(parent), slide_(*this, kTransitionMs, EaseCubic, kSlideId) {}

void CPopupContainer::Slide(const SlidePath& path, kit::Point final) {
  slidePath_ = path;
  finalPosition_ = final;
  MoveTo(*GetElement(), path.From);
  slide_.Start();
}

// No control claims Shift+Tab, so it arrives here as a key and not as a command.
bool CPopupContainer::OnKey(SetupActionCode action) {
  if (action != SETUP_ACTION_SHIFT_TAB) return CPageContainer::OnKey(action);
  if (GetElement()->GetActiveChild()) Focus(FindInRing(Direction::Backward));
  return true;
}

// The child through which the focus came.
CElement* CPopupContainer::CurrentChild() {
  CElement& popup = *GetElement();
  CElement* current = popup.GetActiveChild();
  while (current && current->GetParent() != &popup) current = current->GetParent();
  return current;
}

// The child after or before the current one as the children are laid out, going round.
CElement* CPopupContainer::FindAsLaidOut(Direction direction) {
  const CElement* current = CurrentChild();
  const std::vector<CElement*> children = ChildrenAsLaidOut(*GetElement());
  const auto place = std::ranges::find(children, current);
  // A child that has been grayed or hidden under the focus has no place among them.
  if (place == children.end()) return FindInRing(direction);
  const size_t count = children.size();
  const size_t step = direction == Direction::Forward ? 1 : count - 1;
  CElement* next = children[(static_cast<size_t>(place - children.begin()) + step) % count];
  return FindFocusable(next, direction);
}

// In a single row the arrows go round it as it is read. Where there are rows, each arrow goes to
// the nearest child that lies its way, and round in line only where none does; a child alone in
// its line goes on as the popup is read. A child grayed or hidden under the focus still has its
// place to start from.
CElement* CPopupContainer::FindTowards(Command command) {
  const Way way = WayOf(command);
  const std::vector<CElement*> children = ChildrenHoldingFocusables(*GetElement());
  const CElement* current = CurrentChild();
  if (!current || !LieInSeveralRows(children)) return FindAsLaidOut(way.Towards);
  const Place from = PlaceOf(*current, way);
  CElement* next = NearestBeyond(children, from, way);
  if (!next) next = NearestBeyond(children, OtherSideOf(children, from, way), way);
  return next && next != current ? FindFocusable(next, way.Towards) : FindAsLaidOut(way.Towards);
}

// Tab follows the order of the children, which may put first what a person would take first; the
// arrows follow their places, so that each moves to what lies in its direction.
void CPopupContainer::OnCommand(Command command) {
  switch (command) {
    case NAV_TAB:
      if (GetElement()->GetActiveChild()) Focus(FindInRing(Direction::Forward));
      break;
    case NAV_RIGHT:
    case NAV_DOWN:
    case NAV_LEFT:
    case NAV_UP:
      if (GetElement()->GetActiveChild()) Focus(FindTowards(command));
      break;
    case CHILD_FOCUS_IN:
      RecordFocusChild();
      GetElement()->UpdateSelectedChild();
      break;
    default: break;
  }
}

void CPopupContainer::OnAnimationStep(uint32_t id, double progress) {
  if (id != kSlideId) return CPageContainer::OnAnimationStep(id, progress);
  MoveTo(*GetElement(), slidePath_.At(progress));
}

void CPopupContainer::OnAnimationFinished(uint32_t id) {
  if (id != kSlideId) return CPageContainer::OnAnimationFinished(id);
  MoveTo(*GetElement(), finalPosition_);
}

}  // namespace qorv
