#include "engine/security/drive_security.h"

#include <algorithm>

#include "engine/post/post_screen.h"
#include "engine/security/drive_prompt.h"
#include "engine/security/secure_drives.h"
#include "engine/variables/variable_cache.h"
#include "forms/questions.h"
#include "generated/setup_layout.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "platform/variable.h"

namespace qorv {

size_t gSelectedIdeDevice = 0;

namespace {

static_assert(offsetof(IdeSecurityConfig, UserPassword) == IdeSecDevLayout::kUserPassword);

constexpr Variable kIdeSecDev{IdeSecDevLayout::kName, IdeSecDevLayout::kGuid};

Event gDriveArrival;
efi::Handle gReadyHandle = nullptr;
bool gDrivesLockedDown = false;

void StoreConfig(const IdeSecurityConfig& config) {
  IgnoreStatus(kIdeSecDev.WriteAs(config, efi::kVolatileBoot));
}

bool AwaitsPrompt(const IdeSecurityDevice& drive) { return drive.Locked && !drive.Prompted; }

void UnlockIdeDevicesAtBoot() {
  const PixelImage screen = CaptureGraphicsScreen();
  for (IdeSecurityDevice& drive : gIdeSecurityDevices) {
    if (!AwaitsPrompt(drive)) continue;
    drive.Prompted = true;
    PromptIdePasswordAtBoot(drive);
  }
  ShowCapturedScreen(screen);
}

void AnnounceDrivesReady() {
  if (gReadyHandle == nullptr)
    return IgnoreStatus(InstallProtocol(gReadyHandle, NOTIFY_IDE_SECURITY_READY, nullptr));
  IgnoreStatus(gBootServices->ReinstallProtocolInterface(gReadyHandle, &NOTIFY_IDE_SECURITY_READY,
                                                         nullptr, nullptr));
}

// The marker tells the drives that have been dealt with from those that are new.
std::vector<efi::Handle> FindNewDrives() {
  const std::vector<efi::Handle> marked = LocateHandles<IdeSecurityMarkerProtocol>();
  std::vector<efi::Handle> drives = LocateHandles<HddSecurityInitProtocol>();
  std::erase_if(drives, [&](efi::Handle drive) { return std::ranges::count(marked, drive) != 0; });
  return drives;
}

void EFIAPI InitIdeSecurityOnEvent(efi::EventHandle, void*) {
  if (!kIdeSecDev.Exists()) StoreConfig({});
  const std::vector<efi::Handle> arrived = FindNewDrives();
  if (arrived.empty()) return;

  const uint16_t count = EnumerateIdeSecurityDevices();
  if (!gDrivesLockedDown && std::ranges::any_of(gIdeSecurityDevices, AwaitsPrompt))
    UnlockIdeDevicesAtBoot();
  StoreConfig({.DeviceCount = count});

  // Only now can an unlocked drive's partitions be read.
  for (const IdeSecurityDevice& drive : gIdeSecurityDevices)
    IgnoreStatus(gBootServices->ConnectController(drive.Handle, nullptr, nullptr, true));
  for (efi::Handle drive : arrived)
    IgnoreStatus(InstallProtocol(drive, IdeSecurityMarkerProtocol::kGuid, nullptr));
  AnnounceDrivesReady();
}

// None for a control that is no drive's password question.
std::optional<DriveRole> RoleOfControl(const SetupControlRecord& control) {
  if (control.VariableIndex != ToUnderlying(IdeSecDevLayout::kIndex)) return std::nullopt;
  return GetQuestionVarOffset(control.Opcode) == IdeSecDevLayout::kUserPassword ? DriveRole::User
                                                                                : DriveRole::Master;
}

}  // namespace

bool RegisterIdeSecurityEvent() {
  gDriveArrival = Event::OnProtocol(HddSecurityInitProtocol::kGuid, InitIdeSecurityOnEvent);
  if (gDriveArrival) gDriveArrival.Signal();
  return false;
}

void FinishIdeSecurityOnce() {
  ForgetDrivePasswords();
  if (gDrivesLockedDown) return;
  for (const efi::Handle drive : LocateHandles<HddSecurityProtocol>()) {
    auto* security = HandleProtocol<HddSecurityProtocol>(drive);
    if (Succeeded(security->LockDown(security))) gDrivesLockedDown = true;
  }
}

void ForgetDrivePasswords() {
  for (IdeSecurityDevice& drive : gIdeSecurityDevices) drive.Password = {};
}

void ReadIdeSecurityStatus(IdeSecurityConfig& config, size_t index) {
  using Security = HddSecurityProtocol;
  gSelectedIdeDevice = index;
  const IdeSecurityDevice* drive = GetIdeSecurityDevice(index);
  if (drive == nullptr) return;
  const uint16_t status = drive->StatusBits();
  const uint32_t flags = drive->Flags();
  config.Supported = (status & Security::kSupported) != 0;
  config.Enabled = (status & Security::kEnabled) != 0;
  config.Locked = (status & Security::kLocked) != 0;
  config.Frozen = (status & Security::kFrozen) != 0;
  config.UserPasswordSet = (flags & Security::kUserPasswordSet) != 0;
  config.MasterPasswordSet = (flags & Security::kMasterPasswordSet) != 0;
  // Whoever knows only the user password must not be able to replace the master password.
  config.MasterPasswordAllowed = config.Locked || drive->MasterUnlocked || !config.UserPasswordSet;
}

void SelectIdeDevice(size_t drive) {
  gSelectedIdeDevice = drive;
  RefreshIdeSecurityConfig();
}

void RefreshIdeSecurityConfig() {
  IdeSecurityConfig config{};
  if (Failed(GetVariableBytes(IdeSecDevLayout::kIndex, 0, MutableBytesOf(config)))) return;
  ReadIdeSecurityStatus(config, gSelectedIdeDevice);
  IgnoreStatus(SetVariableBytes(IdeSecDevLayout::kIndex, 0, BytesOf(config)));
}

StringId SaveIdeSecDevVariable(size_t index) {
  if (auto config = kIdeSecDev.ReadAs<IdeSecurityConfig>()) {
    ReadIdeSecurityStatus(*config, index);
    StoreConfig(*config);
  }
  const IdeSecurityDevice* drive = GetIdeSecurityDevice(index);
  return drive != nullptr ? drive->DisplayName : kNoString;
}

Status ValidateIdePasswordControl(const SetupControlRecord& control) {
  const auto role = RoleOfControl(control);
  if (!role) return Status::Unsupported;
  if (GetIdeSecurityDevice(gSelectedIdeDevice) == nullptr) return Status::NotFound;
  // The drive is asked, not the cache, which may still show the state from before a change.
  IdeSecurityConfig config{};
  ReadIdeSecurityStatus(config, gSelectedIdeDevice);
  const bool isSet = config.Enabled && (role == DriveRole::User || config.MasterPasswordSet);
  return isSet ? Status::Success : Status::Unsupported;
}

Status ValidateIdePasswordControl(const SetupControlRecord& control, std::u16string_view password) {
  RETURN_IF_ERROR(ValidateIdePasswordControl(control));
  const Status status =
      UnlockIdeDevice(*GetIdeSecurityDevice(gSelectedIdeDevice), *RoleOfControl(control), password);
  return Failed(status) ? Status::Unsupported : Status::Success;
}

Status SetIdePasswordFromControl(const SetupControlRecord& control, std::u16string_view password) {
  const auto role = RoleOfControl(control);
  return role ? SetIdeDevicePassword(gSelectedIdeDevice, *role, password) : Status::Unsupported;
}

}  // namespace qorv
