#include "gui/runtime/resize_tracker.h"

#include "gui/runtime/application.h"

namespace qorv {

CResizeTracker::~CResizeTracker() { Detach(); }

void CResizeTracker::Attach() {
  if (!Element) return;
  press_ = GetGuiApplication().GetPointerPosition();
  startWidth_ = Element->GetWidth();
  startHeight_ = Element->GetHeight();
  GetGuiApplication().GetPointerListeners().Add(*this);
  Tracking = true;
}

void CResizeTracker::Detach() {
  GetGuiApplication().GetPointerListeners().Remove(*this);
  Tracking = false;
}

void CResizeTracker::OnPointerMove(kit::Point pointer) {
  const Ref<CElement> element = Element.Lock();
  if (!Tracking || !element) return;
  const int width = ApplyLimits(startWidth_ + pointer.X - press_.X, MinWidth, MaxWidth);
  const int height = ApplyLimits(startHeight_ + pointer.Y - press_.Y, MinHeight, MaxHeight);
  const MoveAxes axes = Mode;
  if (axes != MoveAxes::Vertical) element->SetWidth(width);
  if (axes != MoveAxes::Horizontal) element->SetHeight(height);
}

}  // namespace qorv
