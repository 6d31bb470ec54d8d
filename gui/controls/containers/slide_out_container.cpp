/*
 * Slides a strip of controls in and out by moving the container's own element, while the panel
 * inside it holds the controls. A hover in the corner or a pointer gone to the left flips shown_
 * and calls StartSlide, which sets up path_; the animation callbacks then move the element along
 * it. While a slide runs, neither trigger is taken. The rest position has to be set before
 * StartSlide, which computes both ends of the path from it.
 */
#include "gui/controls/containers/slide_out_container.h"

#include "gui/runtime/focus_manager.h"

namespace qorv {
namespace {

constexpr uint32_t kSlideMs = 700;
constexpr int kCornerWidth = 20;
constexpr int kCornerHeight = 21;

}  // namespace

CSlideOutContainer::CSlideOutContainer(CElement& parent)
    : CContainer(parent),
      panel_(InnerElement().CreateChild()),
      layout_(MakeRef<CListLayout>(Axis::Horizontal)),
      slide_(*this, kSlideMs, EaseCubic) {
  panel_.SetSlideOutMarker(true);
  panel_.SetVisible(false);
  panel_.SetLayoutManager(layout_);
}

void CSlideOutContainer::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  const ListOrientation orientation = LayoutParam.Orientation;
  // Other orientations leave the layout as it was, which is horizontal at first.
  if (orientation == ListOrientation::Column || orientation == ListOrientation::Row) {
    const Axis axis = orientation == ListOrientation::Column ? Axis::Vertical : Axis::Horizontal;
    layout_->StackAxis = axis;
    layout_->StartOffset = ScaleAlong(axis, LayoutParam.ListStartOffset);
    layout_->Gap = ScaleAlong(axis, LayoutParam.ListGap);
  }
  Style.ShowImageOn(panel_, VisualState::Normal);
  panel_.DoLayout();
}

void CSlideOutContainer::OnPointerHover(const PointerEvent& event) {
  if (slide_.Running || shown_) return;
  // In an element 300 wide, this lets through X from 280 on and Y up to 20.
  if (event.X < GetElement()->GetWidth() - kCornerWidth || event.Y >= kCornerHeight) return;
  if (!restPosition_) restPosition_ = PositionOf(*GetElement());
  shown_ = true;
  StartSlide();
}

void CSlideOutContainer::SlideOutIfLeft() {
  if (slide_.Running || !shown_) return;
  // Leaving across the top or bottom edge, with the pointer still right of the left edge, keeps
  // the strip shown.
  if (GetGuiApplication().GetPointerPosition().X >= GetElement()->GetAbsX()) return;
  shown_ = false;
  StartSlide();
}

void CSlideOutContainer::StartSlide() {
  const kit::Point away = {restPosition_->X + GetElement()->GetWidth(), restPosition_->Y};
  path_ = shown_ ? SlidePath{away, *restPosition_} : SlidePath{*restPosition_, away};
  // The element goes to the start of its path before the panel becomes visible, or a slide in
  // could show the strip at its resting place first.
  MoveTo(*GetElement(), path_.From);
  panel_.SetVisible(true);
  slide_.Start();
  for (CElement& child : panel_.Children()) {
    if (child.GetFocusable()) GetGuiApplication().AddFocusable(child, shown_ && child.GetEnabled());
  }
}

void CSlideOutContainer::OnAnimationStep(uint32_t, double progress) {
  MoveTo(*GetElement(), path_.At(progress));
}

void CSlideOutContainer::OnAnimationFinished(uint32_t) {
  const auto hold = KeepAlive();
  // After a slide out too, the element returns to its resting place, and it is hidden there.
  MoveTo(*GetElement(), *restPosition_);
  if (shown_) return;
  GetElement()->SetVisible(false);
  panel_.SetVisible(false);
  GetFocusManager().GetFocusNode();  // Moves the focus off a child of the panel.
}

bool CSlideOutContainer::OnKey(SetupActionCode action) {
  if (action != SETUP_ACTION_UP && action != SETUP_ACTION_DOWN) return false;
  return Focus(FindBeside(*DirectionOfArrow(action)));
}

void CSlideOutContainer::OnCommand(Command command) {
  if (command == NAV_UP || command == NAV_DOWN) {
    OnKey(*ActionOfCommand(command));
  } else if (command == CHILD_FOCUS_IN) {
    RecordFocusChild();
  } else {
    // The pointer may leave the strip straight from one of its controls.
    if (command == CHILD_POINTER_LEAVE) SlideOutIfLeft();
    PassOn(command);
  }
}

}  // namespace qorv
