#include "gui/controls/containers/box_container.h"

#include <algorithm>

namespace qorv {
namespace {

// The highlight stays this far from the top and the bottom.
constexpr int kHighlightInset = 3;

}  // namespace

CBoxContainer::CBoxContainer(CElement& parent)
    : CContainer(parent),
      highlight_(InnerElement().CreateChild()),
      content_(InnerElement().CreateChild()),
      layout_(MakeRef<CPlacementLayout>()) {
  InnerElement().SetClipChildren(false);
  highlight_.SetY(kHighlightInset);
  content_.SetLayoutManager(layout_);
}

void CBoxContainer::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  for (const ControlAttribute& attribute : attributes) {
    if (attribute.Id == ControlAttributeId::PlacementMode) {
      layout_->Mode = attribute.AsEnum<PlacementMode>();
    }
  }
  ApplySpacing(*layout_);
  layout_->DoLayout(content_);
  FollowHeightOf(content_);
}

void CBoxContainer::OnWidthChanged() {
  FitContent(content_, Axis::Horizontal);
  ResizeAlong(highlight_, Axis::Horizontal, InnerElement().GetWidth());
}

void CBoxContainer::OnHeightChanged() {
  FitHeight(content_, layout_->ContentHeight());
  ResizeAlong(highlight_, Axis::Vertical,
              std::max(InnerElement().GetHeight() - 2 * kHighlightInset, 0));
}

void CBoxContainer::OnCommand(Command command) {
  switch (command) {
    case NAV_LEFT:
    case NAV_RIGHT:
      if (layout_->Mode == PlacementMode::TopLeft) return PassOn(command);
      Focus(FindInRing(command == NAV_LEFT ? Direction::Backward : Direction::Forward));
      break;
    case NAV_TAB:
      if (layout_->Mode != PlacementMode::TopLeftArrowsAndTab) return PassOn(command);
      Focus(FindInRing(Direction::Forward));
      break;
    case CHILD_SIZE_CHANGED: RearrangeParent(); break;
    case CHILD_FOCUS_IN: OnChildFocusIn(); break;
    case CHILD_FOCUS_OUT: OnChildFocusOut(); break;
    case CHILD_POINTER_ENTER:
      ShowHighlight(focusInside_ || Style.BackgroundColorHover == 0 ? Style.BackgroundColorFocused
                                                                    : Style.BackgroundColorHover);
      break;
    case CHILD_POINTER_LEAVE:
      if (!focusInside_) HideHighlight();
      break;
    default: PassOn(command); break;
  }
}

void CBoxContainer::OnChildFocusIn() {
  RecordFocusChild();
  Report(CONTROL_EVENT_NOTIFY);
  focusInside_ = true;
  ShowHighlight(Style.BackgroundColorFocused);
}

void CBoxContainer::OnChildFocusOut() {
  PassOn(CHILD_FOCUS_OUT);
  Report(CONTROL_EVENT_NOTIFY, kFocusLeft);
  focusInside_ = false;
  HideHighlight();
}

void CBoxContainer::ShowHighlight(kit::Color color) {
  if (Style.ShowImageOn(*GetElement(), VisualState::Focused)) return;
  if (color != 0 && color != highlight_.GetBackgroundColor()) highlight_.SetBackgroundColor(color);
}

void CBoxContainer::HideHighlight() {
  if (Style.HasImageFor(VisualState::Focused)) GetElement()->SetShowImage(false);
  if (highlight_.GetBackgroundColor() != 0) highlight_.SetBackgroundColor(0);
}

}  // namespace qorv
