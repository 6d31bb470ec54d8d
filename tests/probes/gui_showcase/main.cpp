#include "engine/upcalls.h"
#include "gui/runtime/application.h"
#include "gui/runtime/desktop.h"
#include "gui/runtime/font_table.h"
#include "platform/handles.h"
#include "setupapp/session/graphical_setup.h"
#include "setupapp/session/pointer_device.h"
#include "tests/probes/gui_showcase/showcase.h"
#include "tests/probes/post_key_timer.h"

namespace qorv::test {

// Shows the showcase, with the board's keyboard and pointer, until the machine is switched off.
extern "C" Status GuiShowcaseMain(efi::Handle) {
  gGuiGraphicsOutput = LocateProtocol<efi::GraphicsOutputProtocol>();
  if (!gGuiGraphicsOutput) return Status::NotFound;
  SetGuiDisplayMode();

  CDesktop& desktop = GetDesktop();
  RETURN_IF_ERROR(desktop.Open(*gGuiGraphicsOutput));
  RETURN_IF_ERROR(OpenPointerDevice(desktop.GetWidth(), desktop.GetHeight()));
  LoadGuiResourceFiles();
  BuildShowcase(*desktop.GetContentElement());
  StopPostHotKeyTimer();
  GetGuiApplication().Run();
  return Status::Success;
}

}  // namespace qorv::test
