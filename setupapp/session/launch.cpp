#include "setupapp/session/launch.h"

#include "engine/boot/launch.h"
#include "engine/post/post_state.h"
#include "generated/setup_layout.h"
#include "gui/runtime/screen_buffer.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/graphical_setup.h"
#include "setupapp/session/pointer_device.h"

namespace qorv {

bool MayLaunch() { return !gStayInSetup; }

Status LaunchFromSetup(const std::function<Status()>& start) {
  if (!MayLaunch()) return Status::AccessDenied;
  CScreenBuffer& screen = GetScreenBuffer();
  screen.Capture();
  StopPointerDevice();
  const Status status = start();
  RestartPointerDevice();
  RepaintAfterOtherOutput();
  screen.Restore();  // The repaint has to wait for the main loop.
  screen.DiscardCapture();
  if (gCurrentPage) RefreshNodeTree(*gCurrentPage);
  return status;
}

Status StartShellOr(std::u16string_view filePath) {
  const Status status = BootFirmwareVolumeFile(ShellLaunchLayout::kGuid);
  return Failed(status) ? BootFileFromFileSystems(filePath) : status;
}

}  // namespace qorv
