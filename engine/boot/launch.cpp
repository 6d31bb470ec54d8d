#include "engine/boot/launch.h"

#include "engine/boot/boot_menu.h"
#include "engine/boot/image_loading.h"
#include "engine/boot/legacy_bios.h"
#include "engine/boot/shell_watch.h"
#include "engine/hooks/call_hook.h"
#include "engine/hooks/hooks.h"
#include "engine/post/post_state.h"
#include "engine/post/secure_boot_violation.h"
#include "engine/screen/bgrt.h"
#include "engine/screen/display_modes.h"
#include "engine/screen/graphics_screen.h"
#include "engine/screen/screen_buffer.h"
#include "engine/screen/text_attribute.h"
#include "engine/screen/text_console.h"
#include "engine/security/drive_security.h"
#include "engine/util/device_paths.h"
#include "engine/util/signal_guid.h"
#include "platform/device_path.h"
#include "platform/efi/file_system.h"
#include "platform/efi/firmware_volume.h"
#include "platform/efi/loaded_image.h"
#include "platform/efi/status_code.h"
#include "platform/efi/system_table.h"
#include "platform/efi/text_output.h"
#include "platform/handles.h"
#include "platform/protocols/boot_handover.h"
#include "platform/scope_exit.h"
#include "platform/status_code.h"

namespace qorv {

efi::Handle gLastBootImage = nullptr;

namespace {

constexpr Variable kBootCurrent{u"BootCurrent", efi::kGlobalVariable};

constexpr uint32_t kProgressReadyToBoot = 0x03051001;
constexpr uint32_t kErrorImageNotLoaded = 0x03051002;
constexpr uint32_t kErrorImageFailed = 0x03051003;

// Images expect the lowest task priority, whatever the caller's is.
class [[nodiscard]] ApplicationTpl {
 public:
  ApplicationTpl() : previous_(gBootServices->RaiseTpl(efi::Tpl::HighLevel)) {
    gBootServices->RestoreTpl(efi::Tpl::Application);
  }
  ApplicationTpl(const ApplicationTpl&) = delete;
  ~ApplicationTpl() { gBootServices->RaiseTpl(previous_); }

 private:
  efi::Tpl previous_;
};

void ReportLaunchError(uint32_t code, LaunchErrors errors) {
  if (errors == LaunchErrors::Reported) ReportErrorCode(efi::kErrorMajor, code);
}

void PrepareForLegacyBoot() {
  CallHook(HOOK_BEFORE_LEGACY_BOOT);
  UninstallBgrtTable();
}

// The loader finds the screen as the logo's table describes it.
void PrepareForImage() {
  CallHook<StopPostTimeoutTimer>(HOOK_BEFORE_EFI_BOOT);
  if (gRememberedResolution != Resolution{} && GetGopResolution() != gRememberedResolution)
    SelectClosestGopMode(gRememberedResolution);
  SignalProtocolGuid(NOTIFY_BOOT_IMAGE_START);
  WatchForShellStart();
}

void LeaveGraphicsMode() {
  auto mode = ConsoleScreenMode::Text;
  if (gConsoleControl != nullptr)
    IgnoreStatus(gConsoleControl->GetMode(gConsoleControl, &mode, nullptr, nullptr));
  if (mode == ConsoleScreenMode::Text) return;
  SetConsoleScreenMode(ConsoleScreenMode::Text);
  InvalidateBgrtTable();
}

Status BootLegacyOption(ByteSpan path, ByteSpan loadOptions) {
  efi::LegacyBiosProtocol* bios = LocateLegacyBios();
  if (bios == nullptr) return Status::NotFound;
  LeaveGraphicsMode();
  PrepareForLegacyBoot();
  const Status status = bios->LegacyBoot(
      bios, AsDevicePath(path), static_cast<uint32_t>(loadOptions.size()), loadOptions.data());
  if (Failed(status)) ShowSecureBootViolation(status);
  CallHook(HOOK_AFTER_LEGACY_BOOT);
  SignalProtocolGuid(NOTIFY_BOOT_ATTEMPT_RETURNED);
  return status;
}

// Nobody knows what the image left on the console, so the next flush paints all of it.
void RecoverConsole() {
  ForgetConsoleContents();
  ClearConsoleForProgram();
  MarkScreenDirty();
}

Status BootImage(ByteSpan path, ByteSpan loadOptions, LaunchErrors errors) {
  const ApplicationTpl level;
  efi::Handle image = nullptr;
  if (const Status status = LoadBootImage(path, image); Failed(status)) {
    ReportLaunchError(kErrorImageNotLoaded, errors);
    return status;
  }
  ShowConsoleCursor(false);
  if (auto* loaded = HandleProtocol<efi::LoadedImageProtocol>(image)) {
    loaded->LoadOptions = loadOptions.empty() ? nullptr : loadOptions.data();
    loaded->LoadOptionsSize = static_cast<uint32_t>(loadOptions.size());
  }
  gLastBootImage = image;

  PrepareForImage();
  const Status status = gBootServices->StartImage(image, nullptr, nullptr);
  StopShellWatch();
  CallHook(HOOK_AFTER_EFI_BOOT);
  SignalProtocolGuid(NOTIFY_BOOT_ATTEMPT_RETURNED);

  ClearGraphicsScreen();
  if (Failed(status)) {
    ReportLaunchError(kErrorImageFailed, errors);
    RecoverConsole();
  } else {
    InvalidateBgrtTable();
  }
  return status;
}

Status HandOverLaunch(bool isLegacy) {
  if (isLegacy) {
    PrepareForLegacyBoot();
  } else {
    PrepareForImage();
  }
  const auto* handover = LocateProtocol<BootHandoverProtocol>();
  const Status status = handover != nullptr ? handover->Launch() : Status::Unsupported;
  SignalProtocolGuid(NOTIFY_BOOT_ATTEMPT_RETURNED);
  return status;
}

Status LaunchAsCurrent(const BootOptionEntry& option) {
  // Copies, because the program may open setup and change the table while it runs.
  const std::vector<uint8_t> path = option.DevicePath;
  const std::vector<uint8_t> loadOptions = option.OptionalData;
  IgnoreStatus(kBootCurrent.WriteAs(option.Number, efi::kVolatileRuntime));
  const Status status = LaunchBootOption(path, loadOptions, LaunchErrors::Reported);
  IgnoreStatus(kBootCurrent.Delete());
  return status;
}

// `pathOn` gives the path to try on a device.
Status LaunchOnAnyDevice(const Guid& protocol, auto pathOn) {
  Status status = Status::Unsupported;
  for (const efi::Handle device : LocateHandles(protocol)) {
    if (DevicePathOf(device).empty()) continue;
    status = LaunchBootOption(pathOn(device), {}, LaunchErrors::Silent);
    if (Succeeded(status)) break;
  }
  return status;
}

}  // namespace

void ClearConsoleForProgram() {
  ShowConsoleCursor(false);
  SetConsoleAttribute(kHighlightAttribute);
  if (auto* console = gSystemTable->ConOut) IgnoreStatus(console->ClearScreen(console));
}

Status LaunchBootOption(ByteSpan devicePath, ByteSpan loadOptions, LaunchErrors errors) {
  ScopeExit restoreState(
      [state = std::exchange(gBootFlowState, BOOT_FLOW_STATE_BOOTING)] { gBootFlowState = state; });
  RETURN_IF_ERROR(SignalEventGroup(efi::kReadyToBootGroup));
  ReportProgressCode(kProgressReadyToBoot);
  FinishIdeSecurityOnce();

  const bool isLegacy = DevicePathBeginsWith(devicePath, efi::DevicePathKind::Bbs);
  if (gBootFlowCondition == BootFlowCondition::FastBoot) {
    restoreState.Dismiss();
    return HandOverLaunch(isLegacy);
  }
  return isLegacy ? BootLegacyOption(devicePath, loadOptions)
                  : BootImage(devicePath, loadOptions, errors);
}

Status BootOptionByNumber(uint16_t number, std::span<const uint16_t> remainingOrder) {
  const BootOptionEntry* option = FindBootOption(number);
  if (option == nullptr) return Status::NotFound;
  if (gBootFlowCondition != BootFlowCondition::FastBoot)
    SetLegacyBootPriorities(*option, remainingOrder);
  return LaunchAsCurrent(*option);
}

Status BootMenuItem(size_t item) {
  CallHook(HOOK_BEFORE_BOOT_OVERRIDE);
  if (gBootOptions.empty()) return Status::NotFound;
  const auto target = FindBootMenuItem(item, ItemOrder::TableOrder);
  if (!target) return Status::OutOfResources;
  if (target->Option->IsLegacy() &&
      Failed(PrioritizeLegacyBootDevice(*target->Option, target->Device)))
    return Status::Unsupported;
  return LaunchAsCurrent(*target->Option);
}

Status BootFirmwareVolumeFile(const Guid& file) {
  return LaunchOnAnyDevice(efi::FirmwareVolume2Protocol::kGuid, [&](efi::Handle volume) {
    return AppendDevicePathNode(DevicePathOf(volume), efi::DevicePathKind::FirmwareFile,
                                BytesOf(file));
  });
}

Status BootFileFromFileSystems(std::u16string_view filePath) {
  return LaunchOnAnyDevice(efi::SimpleFileSystemProtocol::kGuid, [&](efi::Handle volume) {
    return AppendFilePathNode(volume, filePath);
  });
}

}  // namespace qorv
