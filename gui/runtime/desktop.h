#pragma once

#include "gui/runtime/label.h"
#include "gui/runtime/widget.h"
#include "platform/efi/graphics_output.h"

namespace qorv {

// Owns the element tree. Its own element is the content element, the parent of every screen; the
// pointer label and the cursor lie above that.
class CDesktop final : public CWidget {
 public:
  CDesktop() = default;

  // Builds an empty desktop of the size of the display's current mode, in place of any earlier one,
  // and wires up the screen buffer, the compositor and the pointer router. The cursor starts in the
  // centre, hidden until the pointer moves. Fails when there is no memory for the frame.
  Status Open(efi::GraphicsOutputProtocol& output);
  // Destroys the whole tree and frees the frame.
  void Close();

  // All null while the desktop is closed.
  CElement* GetRootElement() const { return root_.Get(); }
  CElement* GetContentElement() const { return GetElement(); }
  CWidget* GetCursor() const { return cursor_; }
  CLabel* GetPointerLabel() const { return pointerLabel_; }

  int GetWidth() const { return root_ ? root_->GetWidth() : 0; }
  int GetHeight() const { return root_ ? root_->GetHeight() : 0; }

 private:
  Ref<CElement> root_;
  CWidget* cursor_ = nullptr;
  CLabel* pointerLabel_ = nullptr;
};

CDesktop& GetDesktop();

}  // namespace qorv
