#include "engine/boot/boot_control_action.h"

#include <algorithm>

#include "engine/boot/boot_options.h"
#include "engine/boot/launch.h"
#include "engine/post/post_state.h"
#include "engine/screen/screen_buffer.h"
#include "engine/security/drive_security.h"
#include "engine/session/exit_actions.h"
#include "engine/session/popup_texts.h"
#include "forms/callbacks.h"
#include "forms/driver_health.h"
#include "forms/special_controls.h"

namespace qorv {
namespace {

// While a reset is due, booting would run on settings that are only half in force.
bool AskToSaveInstead(BootActionHost& host) {
  const bool saved = SaveChangesAndExit();
  host.OnSaveAnswered(saved);
  return saved;
}

Status RunProgram(BootActionHost& host, auto launch) {
  host.OnBootStarting();
  ClearConsoleForProgram();
  const Status status = launch();
  host.OnBootReturned();
  return status;
}

Status LaunchTool(const SetupVariableRecord& entry) {
  Status status = Status::NotFound;
  if (entry.Kind & SPECIAL_ENTRY_VOLUME_FILE) status = BootFirmwareVolumeFile(entry.Guid);
  if (!(entry.Kind & SPECIAL_ENTRY_FILE_PATHS)) return status;
  for (std::u16string_view rest = entry.Name; Failed(status) && !rest.empty();) {
    const std::u16string_view path = rest.substr(0, rest.find(u'|'));
    status = BootFileFromFileSystems(path);
    rest.remove_prefix(std::min(rest.size(), path.size() + 1));
  }
  return status;
}

bool RunTool(const SetupVariableRecord& entry, BootActionHost& host) {
  if (!(entry.Kind & (SPECIAL_ENTRY_VOLUME_FILE | SPECIAL_ENTRY_FILE_PATHS))) return false;
  if (gResetAfterSetup) return AskToSaveInstead(host);
  if (gStayInSetup) return false;
  SavedScreen screen = SaveScreenBuffer();
  if (Succeeded(RunProgram(host, [&] { return LaunchTool(entry); }))) return true;
  RestoreScreenBuffer(std::move(screen));
  ShowUiMessageBox(kShellRefusedPopup, MessageBoxType::Ok);
  return false;
}

bool OverrideBoot(uint16_t item, BootActionHost& host) {
  if (gResetAfterSetup) return AskToSaveInstead(host);
  if (gStayInSetup) return false;
  IgnoreStatus(RunProgram(host, [&] { return BootMenuItem(item); }));
  return true;
}

}  // namespace

bool HandleBootControlAction(SetupControlRecord& control, BootActionHost& host) {
  const SetupVariableRecord* entry = nullptr;
  const uint16_t item = GetSpecialControlValue(control, &entry);
  if (item == kNotSpecialControl) return false;
  if (!(entry->Kind & SPECIAL_ENTRY_LIST)) return RunTool(*entry, host);

  switch (ListKindOf(*entry)) {
    case SpecialListKind::BootOptions: return OverrideBoot(item, host);
    case SpecialListKind::Actions: host.RunExitAction(item); return true;
    case SpecialListKind::DriverEntries:
      IgnoreStatus(InvokeChangedCallback(control.Handle, item, reinterpret_cast<uintptr_t>(entry)));
      break;
    case SpecialListKind::LegacyDevices:
      SelectLegacyBootOption(item);
      PublishLegacyGroupSize();
      break;
    case SpecialListKind::SecureDrives: SelectIdeDevice(item); break;
    case SpecialListKind::HealthDrivers: RefreshDriverHealthList(item); break;
    case SpecialListKind::HealthControllers: RunDriverHealthRepair(control, item); break;
    default: break;
  }
  return false;
}

}  // namespace qorv
