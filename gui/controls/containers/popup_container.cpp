#include "gui/controls/containers/popup_container.h"

#include <algorithm>
#include <span>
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

// The children that hold something to focus, as the popup is read: in rows from the top, each row
// from the left. A child that begins above the end of a row's first child belongs to that row.
std::vector<CElement*> ChildrenAsLaidOut(const CElement& popup) {
  std::vector<CElement*> children;
  for (CElement& child : popup.Children()) {
    if (HoldsFocusable(child)) children.push_back(&child);
  }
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

// The child through which the focus came, and the next one in `direction` of the layout's ring.
CElement* CPopupContainer::FindAsLaidOut(Direction direction) {
  CElement& popup = *GetElement();
  const CElement* current = popup.GetActiveChild();
  while (current && current->GetParent() != &popup) current = current->GetParent();
  const std::vector<CElement*> children = ChildrenAsLaidOut(popup);
  const auto place = std::ranges::find(children, current);
  // A child that has been grayed or hidden under the focus has no place among them.
  if (place == children.end()) return FindInRing(direction);
  const size_t count = children.size();
  const size_t step = direction == Direction::Forward ? 1 : count - 1;
  CElement* next = children[(static_cast<size_t>(place - children.begin()) + step) % count];
  return FindFocusable(next, direction);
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
      if (GetElement()->GetActiveChild()) Focus(FindAsLaidOut(Direction::Forward));
      break;
    case NAV_LEFT:
    case NAV_UP:
      if (GetElement()->GetActiveChild()) Focus(FindAsLaidOut(Direction::Backward));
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
