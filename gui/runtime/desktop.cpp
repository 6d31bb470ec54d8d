#include "gui/runtime/desktop.h"

#include "gui/runtime/compositor.h"
#include "gui/runtime/cursor.h"
#include "gui/runtime/pointer_router.h"
#include "gui/runtime/screen_buffer.h"

namespace qorv {

Status CDesktop::Open(efi::GraphicsOutputProtocol& output) {
  Close();
  CScreenBuffer& screen = GetScreenBuffer();
  screen.Attach(output);
  const auto fillScreen = [&screen](CElement& element) {
    element.SetWidth(screen.GetWidth());
    element.SetHeight(screen.GetHeight());
  };

  const auto root = MakeRef<CElement>();
  fillScreen(*root);
  CCompositor& compositor = GetCompositor();
  RETURN_IF_ERROR(compositor.Attach(*root));
  root_ = root;

  CElement& content = root->CreateChild();
  fillScreen(content);
  content.SetOwner(this);
  GetPointerRouter().PushRoot(content);

  pointerLabel_ = &CreateWidget<CLabel>(*root);
  compositor.PointerLabelElement = pointerLabel_->GetElement();

  cursor_ = &InitCursorWidget(*root);
  compositor.CursorElement = cursor_->GetElement();
  compositor.CursorElement->SetX(screen.GetWidth() / 2);
  compositor.CursorElement->SetY(screen.GetHeight() / 2);
  return Status::Success;
}

void CDesktop::Close() {
  if (!root_) return;
  GetPointerRouter().PopRoot();
  GetCompositor().Detach();
  GetScreenBuffer().DiscardCapture();
  cursor_ = nullptr;
  pointerLabel_ = nullptr;
  root_ = nullptr;
}

CDesktop& GetDesktop() {
  static CDesktop& desktop = *new CDesktop;
  return desktop;
}

}  // namespace qorv
