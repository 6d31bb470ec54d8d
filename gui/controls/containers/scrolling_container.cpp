#include "gui/controls/containers/scrolling_container.h"

namespace qorv {

CScrollingContainer::CScrollingContainer(CElement& parent, MoveAxes scrollAxes)
    : CContainer(parent),
      scrollView_(CreateWidget<CScrollView>(InnerElement(), scrollAxes)),
      content_(Viewport().CreateChild()) {
  scrollView_.SetContent(content_);
}

void CScrollingContainer::FitViewport(Axis axis) {
  FitContent(Viewport(), axis);
  const bool sizesItself =
      content_.GetAutoSize() ||
      (axis == Axis::Vertical ? content_.GetAutoHeight() : content_.GetAutoWidth());
  if (!sizesItself) ResizeAlong(content_, axis, SizeAlong(Viewport(), axis));
}

void CScrollingContainer::SettleScrolling() {
  scrollView_.StopFling();
  FinishSlide();
}

bool CScrollingContainer::SticksOut(const CElement& element, Axis axis, ViewportEdge edge) const {
  return edge == ViewportEdge::Near ? AbsStartAlong(element, axis) < AbsStartAlong(Viewport(), axis)
                                    : AbsEndAlong(element, axis) > AbsEndAlong(Viewport(), axis);
}

const CElement& CScrollingContainer::ShownWith(const CElement& element, Axis axis,
                                               int margin) const {
  const CElement* row = &element;
  while (row->GetParent() != &content_) row = row->GetParent();
  return SizeAlong(*row, axis) + 2 * margin <= SizeAlong(Viewport(), axis) ? *row : element;
}

void CScrollingContainer::Reveal(const CElement* focusable, Axis axis, ViewportEdge edge,
                                 int margin) {
  if (!focusable || !IsInside(*focusable, content_)) return;
  const CElement* element = &ShownWith(*focusable, axis, margin);
  // It lies beyond the edge behind after a wrap, or after the pointer has scrolled the list.
  const ViewportEdge behind = edge == ViewportEdge::Near ? ViewportEdge::Far : ViewportEdge::Near;
  for (const ViewportEdge candidate : {edge, behind}) {
    if (!SticksOut(*element, axis, candidate)) continue;
    return PlaceNear(content_, *element, Viewport(), margin, axis, candidate);
  }
}

bool CScrollingContainer::FocusFirstOfScreen(Axis axis, int margin) {
  if (!Focus(QueryFocusable(FocusQuery::FirstEnabled))) return false;
  Reveal(content_.GetFirstChild(), axis, ViewportEdge::Near, margin);
  return true;
}

bool CScrollingContainer::FocusLastOfScreen(Axis axis, int margin) {
  const Ref<CElement> last = QueryFocusable(FocusQuery::LastEnabled);
  if (!Focus(last.Get())) return false;
  Reveal(last.Get(), axis, ViewportEdge::Far, margin);
  return true;
}

}  // namespace qorv
