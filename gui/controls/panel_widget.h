#pragma once

#include "gui/runtime/drag_mover.h"
#include "gui/runtime/resize_tracker.h"
#include "gui/runtime/widget.h"

namespace qorv {

// A widget that paints its element as a box, holds an inner element for its content, and can be
// dragged, resized or flung with the pointer.
class CPanelWidget : public CWidget {
 public:
  explicit CPanelWidget(CElement& parent);

  void Paint(kit::Canvas& canvas) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  bool IsKindOf(const WidgetClassInfo& info) const override;

  // The settings and the state of the drag at this moment.
  CDragHandler CopyMoverSettings() const { return Drag; }
  CElement& InnerElement() const { return *inner_; }

  // How far the inner element's size stays below the element's, on each side.
  int InsetX = 30;
  int InsetY = 30;

  kit::Color FillColor = 0x80FFFFFF;
  kit::Color BorderColor = 0xFF404040;
  kit::Color ShadowColor = 0xFF000000;
  int CornerRadius = 5;
  // The margin around the box, into which its shadow falls.
  int ShadowSize = 10;

  // What a press starts; the first flag that is set decides.
  bool Draggable = false;
  bool Resizable = false;
  bool Flingable = false;
  CDragHandler Drag;
  CResizeTracker Resize;
  CDragMover Fling;

 private:
  CElement* inner_;
};

// The panel that owns `element`, if a panel does.
CPanelWidget* PanelOf(const CElement& element);

}  // namespace qorv
