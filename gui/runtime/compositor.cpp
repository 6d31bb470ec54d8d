#include "gui/runtime/compositor.h"

#include "gui/runtime/screen_buffer.h"

namespace qorv {

Status CCompositor::Attach(CElement& root) {
  Detach();
  std::optional<kit::Bitmap> frame = kit::Bitmap::Create(root.GetWidth(), root.GetHeight());
  if (!frame) return Status::OutOfResources;
  frame_ = std::move(*frame);
  root_ = &root;
  screen_ = frame_.Bounds();

  if (!std::exchange(registered_, true)) {
    GetGuiApplication().AddNotificationClient(*this, GUI_NOTIFY_LAYOUT, 0);
    GetGuiApplication().AddNotificationClient(*this, GUI_NOTIFY_REPAINT, 1);
  }
  RequestLayout(root);
  Invalidate(screen_);
  return Status::Success;
}

void CCompositor::Detach() {
  root_ = nullptr;
  screen_ = {};
  frame_ = {};
  dirty_.Clear();
}

void CCompositor::RequestLayout(CElement& element) {
  element.InvalidateLayout();
  // A painter that marked an element dirty would otherwise keep the loop rendering for ever.
  if (!rendering_) GetGuiApplication().Request(GUI_NOTIFY_LAYOUT);
}

void CCompositor::Invalidate(const kit::Rect& area) {
  const kit::Rect onScreen = area.Intersection(screen_);
  if (onScreen.IsEmpty()) return;
  dirty_.Add(onScreen, screen_);
  GetGuiApplication().Request(GUI_NOTIFY_REPAINT);
}

void CCompositor::Notify(GuiNotification code, uint32_t /*argument*/) {
  const Ref<CElement> root = root_.Lock();
  if (!root) return;
  if (code == GUI_NOTIFY_LAYOUT) {
    rendering_ = true;
    root->Render();
    rendering_ = false;
  } else if (code == GUI_NOTIFY_REPAINT) {
    Repaint(*root);
  }
}

void CCompositor::Repaint(CElement& root) {
  // The blur works on the whole frame, so all of it must hold fresh pixels.
  if (root.ContainsBlurBehind()) dirty_.Add(screen_, screen_);
  for (const kit::Rect& area : dirty_.Rects()) {
    if (!area.IsEmpty()) CompositeRect(root, area);
  }
  GetScreenBuffer().BlitRects(dirty_.Rects(), frame_);
  dirty_.Clear();
}

// Each rectangle is built up from nothing, so rectangles may overlap.
void CCompositor::CompositeRect(CElement& root, const kit::Rect& area) {
  const CElement* cover = root.FindCover(area);
  if (!cover) frame_.Erase(area, kit::kBlack);
  kit::Canvas canvas(frame_);
  canvas.ClipRect(area);
  CompositePass pass{.Canvas = canvas, .Limit = screen_, .Cover = cover, .Frame = &frame_};
  root.Composite(pass);
}

CCompositor& GetCompositor() {
  static CCompositor& compositor = *new CCompositor;
  return compositor;
}

}  // namespace qorv
