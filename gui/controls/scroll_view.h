#pragma once

#include "gui/runtime/drag_mover.h"
#include "gui/runtime/widget.h"

namespace qorv {

// A clipped viewport whose content is dragged and flung with the pointer. Content that is taller
// than a view that scrolls vertically has a scroll bar.
class CScrollView final : public CWidget {
 public:
  CScrollView(CElement& parent, MoveAxes mode);

  // `content` is a child of this view's element.
  void SetContent(CElement& content);
  // Ends a glide, so that something else can move the content.
  void StopFling() { mover_.Animation.Stop(); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnWidthChanged() override { UpdateLimits(); }
  void OnHeightChanged() override { UpdateLimits(); }
  void OnCommand(Command command) override;

 private:
  void UpdateLimits();
  void PlaceThumb();

  CDragMover mover_;
  WeakRef<CElement> content_;
  // An element, so that scrolling repaints nothing.
  CElement& thumb_;
};

}  // namespace qorv
