#include "gui/controls/containers/popup_container.h"

namespace qorv {
namespace {

// Tells the popup's slide from the page's transition.
constexpr uint32_t kSlideId = 1;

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

void CPopupContainer::OnCommand(Command command) {
  switch (command) {
    case NAV_RIGHT:
    case NAV_DOWN:
    case NAV_TAB:
      if (GetElement()->GetActiveChild()) Focus(FindInRing(Direction::Forward));
      break;
    case NAV_LEFT:
    case NAV_UP:
      if (GetElement()->GetActiveChild()) Focus(FindInRing(Direction::Backward));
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
