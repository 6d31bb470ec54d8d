#pragma once

#include <span>

#include "gui/kit/bitmap.h"
#include "gui/runtime/application.h"
#include "gui/runtime/dirty_region.h"
#include "gui/runtime/element.h"

namespace qorv {

// The state of one walk that draws the tree's part of a rectangle.
struct CompositePass {
  kit::Canvas& Canvas;              // In screen coordinates, clipped to the rectangle.
  kit::Rect Limit;                  // An element wholly outside is left out, with its subtree.
  const CElement* Cover = nullptr;  // Until the walk reaches it, all is hidden and nothing drawn.
  kit::Bitmap* Frame = nullptr;     // What `BlurBehind` blurs.
  const CElement* Flattening = nullptr;  // Its alpha and its ancestors' are applied later.
};

// Draws the element tree into an off-screen frame and copies what changed to the screen.
class CCompositor final : public INotificationClient {
 public:
  // Shows this tree from now on, in a new frame of the root's size, and joins the main loop.
  Status Attach(CElement& root);
  // Frees the frame.
  void Detach();

  CElement* GetRootElement() const { return root_.Get(); }
  const kit::Rect& GetScreenRect() const { return screen_; }
  // What the screen shows, cursor included.
  const kit::Bitmap& GetFrame() const { return frame_; }
  std::span<const kit::Rect> GetDirtyRects() const { return dirty_.Rects(); }

  // Has the element painted again in the next pass.
  void RequestLayout(CElement& element);
  // Has the area composited again and copied to the screen.
  void Invalidate(const CElement& element) { Invalidate(element.GetScreenArea()); }
  void Invalidate(const kit::Rect& area);

  void Notify(GuiNotification code, uint32_t argument) override;

  WeakRef<CElement> CursorElement;        // Follows the pointer.
  WeakRef<CElement> PointerLabelElement;  // The tooltip.
  WeakRef<CElement> KeyTargetElement;     // Gets the keys while nothing has the focus.

 private:
  void Repaint(CElement& root);
  void CompositeRect(CElement& root, const kit::Rect& area);

  WeakRef<CElement> root_;
  kit::Rect screen_;
  kit::Bitmap frame_;
  DirtyRegion dirty_;
  bool registered_ = false;
  bool rendering_ = false;
};

CCompositor& GetCompositor();

}  // namespace qorv
