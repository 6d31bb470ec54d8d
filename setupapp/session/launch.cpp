#include "setupapp/session/launch.h"

#include "engine/boot/launch.h"
#include "engine/post/post_state.h"
#include "generated/setup_layout.h"
#include "setupapp/model/screen.h"
#include "setupapp/session/graphical_setup.h"
#include "setupapp/session/pointer_device.h"

namespace qorv {

bool MayLaunch() { return !gStayInSetup; }

Status LaunchFromSetup(const std::function<Status()>& start) {
  if (!MayLaunch()) return Status::AccessDenied;
  StopPointerDevice();
  const Status status = start();
  RestartPointerDevice();
  RepaintAfterOtherOutput();
  if (gCurrentPage) RefreshNodeTree(*gCurrentPage);
  return status;
}

Status StartShellOr(std::u16string_view filePath) {
  const Status status = BootFirmwareVolumeFile(ShellLaunchLayout::kGuid);
  return Failed(status) ? BootFileFromFileSystems(filePath) : status;
}

}  // namespace qorv
