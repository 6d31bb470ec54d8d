#include "setupapp/rows/special_items.h"

#include "engine/boot/boot_options.h"
#include "engine/boot/launch.h"
#include "engine/security/drive_security.h"
#include "engine/variables/variable_cache.h"
#include "forms/callbacks.h"
#include "forms/driver_health.h"
#include "forms/special_controls.h"
#include "generated/string_ids.h"
#include "setupapp/dialogs/confirm_popup.h"
#include "setupapp/exit/exit_questions.h"
#include "setupapp/session/launch.h"

namespace qorv {
namespace {

constexpr char16_t kPathSeparator = u'|';
constexpr PopupTextRecord kShellWarning = {StringId::WarningTitle, StringId::ShellLaunchRefused};

// Settings that need a reset must take effect before anything is started.
bool AskToResetFirst() {
  if (gResetAfterSetup) AskSaveAndReset();
  return gResetAfterSetup;
}

Status StartFileOf(const SetupVariableRecord& list) {
  Status status = Status::NotFound;
  if (list.Kind & SPECIAL_ENTRY_VOLUME_FILE) status = BootFirmwareVolumeFile(list.Guid);
  std::u16string_view paths = list.Kind & SPECIAL_ENTRY_FILE_PATHS ? list.Name : u"";
  while (Failed(status) && !paths.empty()) {
    const std::u16string_view path = paths.substr(0, paths.find(kPathSeparator));
    status = BootFileFromFileSystems(path);
    paths.remove_prefix(std::min(path.size() + 1, paths.size()));
  }
  return status;
}

void LaunchFileOf(const SetupVariableRecord& list) {
  if (AskToResetFirst() || !MayLaunch()) return;
  if (Failed(LaunchFromSetup([&list] { return StartFileOf(list); }))) {
    ShowConfirmPopup(kShellWarning, POPUP_INFO);
  }
}

bool ActivateListEntry(SetupControlRecord& control, const SetupVariableRecord& list,
                       uint16_t entry) {
  switch (ListKindOf(list)) {
    case SpecialListKind::BootOptions:
      if (!AskToResetFirst())
        IgnoreStatus(LaunchFromSetup([entry] { return BootMenuItem(entry); }));
      return true;
    case SpecialListKind::Actions: RunExitPageAction(entry); return true;
    case SpecialListKind::DriverEntries:
      IgnoreStatus(
          InvokeChangedCallback(control.Handle, entry, reinterpret_cast<uintptr_t>(&list)));
      return false;
    case SpecialListKind::LegacyDevices:
      SelectLegacyBootOption(entry);
      PublishLegacyGroupSize();
      return false;
    case SpecialListKind::SecureDrives: SelectIdeDevice(entry); return false;
    case SpecialListKind::HealthDrivers: RefreshDriverHealthList(entry); return false;
    case SpecialListKind::HealthControllers: RunDriverHealthRepair(control, entry); return false;
    default: return false;
  }
}

}  // namespace

bool ActivateControlItem(SetupControlRecord& control) {
  const SetupVariableRecord* list = nullptr;
  const uint16_t entry = GetSpecialControlValue(control, &list);
  if (entry == kNotSpecialControl) return false;
  if (list->Kind & SPECIAL_ENTRY_LIST) return ActivateListEntry(control, *list, entry);
  if (!(list->Kind & (SPECIAL_ENTRY_VOLUME_FILE | SPECIAL_ENTRY_FILE_PATHS))) return false;
  LaunchFileOf(*list);
  return true;
}

}  // namespace qorv
