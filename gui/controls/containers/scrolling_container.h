#pragma once

#include "gui/controls/containers/container.h"
#include "gui/controls/scroll_view.h"

namespace qorv {

// A container whose children lie in a scroll view, and which scrolls to the one that it focuses.
class CScrollingContainer : public CContainer {
 public:
  CScrollingContainer(CElement& parent, MoveAxes scrollAxes);

  void OnWidthChanged() override { FitViewport(Axis::Horizontal); }
  void OnHeightChanged() override { FitViewport(Axis::Vertical); }
  CElement* GetChildContainer() final { return &content_; }

 protected:
  CElement& Content() const { return content_; }
  CElement& Viewport() const { return *scrollView_.GetElement(); }
  // Sizes the viewport, and the content unless it sizes itself, to the element less its insets.
  void FitViewport(Axis axis);

  // Brings the content to rest, so that positions can be judged.
  void SettleScrolling();
  bool SticksOut(const CElement& element, Axis axis, ViewportEdge edge) const;
  // What is scrolled into view with an element of the content: the child of the content that holds
  // it, so that a row's other parts show whole with it, unless that is too large for the viewport.
  const CElement& ShownWith(const CElement& element, Axis axis, int margin) const;
  // Slides one of the list's elements, as ShownWith says, to `margin` inside the edge where it
  // sticks out, trying `edge` first.
  void Reveal(const CElement* element, Axis axis, ViewportEdge edge, int margin);
  // Home and End as the rows understand them: they go by the focus order of the whole screen.
  bool FocusFirstOfScreen(Axis axis, int margin);
  bool FocusLastOfScreen(Axis axis, int margin);

  static ViewportEdge EdgeAhead(Direction direction) {
    return direction == Direction::Forward ? ViewportEdge::Far : ViewportEdge::Near;
  }

 private:
  CScrollView& scrollView_;
  CElement& content_;
};

}  // namespace qorv
