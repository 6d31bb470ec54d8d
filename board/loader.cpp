#include "board/loader.h"

#include "board/boot/boot_options.h"
#include "board/boot/reset.h"
#include "board/console/console.h"
#include "board/debug_log.h"
#include "board/drives/sata_bus.h"
#include "board/drives/secure_drives.h"
#include "board/flash/flash_chip.h"
#include "board/flash/flash_driver.h"
#include "board/flash/update_boot.h"
#include "board/forms/board_forms.h"
#include "board/images/image_resource.h"
#include "board/keyboard/on_screen_keyboard.h"
#include "board/machine_files.h"
#include "board/network/network.h"
#include "board/pointer/pointer_input.h"
#include "board/sensors/sensors.h"
#include "board/variables/default_settings.h"
#include "board/variables/own_variables.h"
#include "platform/efi/dxe_services.h"
#include "platform/efi/loaded_image.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "platform/hardware.h"
#include "platform/protocols/post_manager.h"
#include "platform/status_code.h"

namespace qorv::board {

efi::Handle gBoardImage;

namespace {

// What the text POST screen says below its badge.
constexpr const char16_t* kSignOnLines[] = {
    u"Qorv reference board, UEFI firmware",
    u"",
    u"Press DEL or F2 to enter setup, or F8 for the boot menu.",
};

const efi::DxeServices& Dxe() {
  return *static_cast<const efi::DxeServices*>(gSystemTable->FindTable(efi::DxeServices::kGuid));
}

Status PublishVolume() {
  Buffer volume = ReadMachineFile("volume");
  if (!volume) return Status::NotFound;
  efi::Handle handle = nullptr;
  RETURN_IF_ERROR(Dxe().ProcessFirmwareVolume(volume.data(), volume.size(), &handle));
  // The firmware reads the volume in place from now on.
  static_cast<void>(volume.Release());
  return Status::Success;
}

// The board starts without a module that fails.
void Report(const char* module, Status status) {
  if (Failed(status)) DebugPrint("board: %a: %r\n", module, status);
}

// What a motherboard's other firmware modules would have installed before the setup driver starts.
void InstallBoardProtocols() {
  Report("console", InstallConsole(gBoardImage));
  Report("variables", InstallOwnVariables());
  Report("reset", InstallPowerCycleReset());
  Report("defaults", InstallDefaultSettings());
  Report("boot options", InstallBootOptions());
  Report("drive security", InstallSecureDrives());
  Report("sensors", InstallSensors());
  Report("machine information", InstallMachineInformation());
  Report("SATA bus", InstallSataBus());
  Report("flash chip", InstallFlashChip());
  Report("flash driver", InstallResidentFlashDriver());
  Report("boot mode", InstallUpdateBootMode());
  Report("forms", InstallForms());
  Report("images", InstallImageResource());
  Report("network", InstallNetwork(gBoardImage));
  Report("pointer", InstallPointerInput(gBoardImage));
  Report("on-screen keyboard", InstallOnScreenKeyboard());
}

void EFIAPI OnImageLoaded(efi::EventHandle, void*) { DebugPrint("board: driver unpacked\n"); }

void DispatchSetupDriver() {
  DebugPrint("board: dispatching\n");
  const Event watch = Event::OnProtocol(efi::LoadedImageProtocol::kGuid, OnImageLoaded);
  // A driver that fails to start shows in the protocols that it did not install.
  IgnoreStatus(Dxe().Dispatch());
}

// Drivers that the machine brings beside the volume, as add-in cards do.
void StartAddInDrivers() {
  for (const std::string& name : ListMachineFiles("drivers/")) {
    const Buffer file = ReadMachineFile(name);
    efi::Handle driver = nullptr;
    Status status =
        gBootServices->LoadImage(false, gBoardImage, nullptr, file.data(), file.size(), &driver);
    if (Succeeded(status)) status = gBootServices->StartImage(driver, nullptr, nullptr);
    DebugPrint("board: %a: %r\n", name, status);
  }
}

}  // namespace

Status BringUp(efi::Handle image) {
  gBoardImage = image;
  InstallDebugLog();
  DebugPrint("board: power on\n");
  IgnoreStatus(gBootServices->SetWatchdogTimer(0, 0, 0, nullptr));
  RETURN_IF_ERROR(PublishVolume());
  Report("network stack", ApplyNetworkStackSetting(gBoardImage));
  ConnectAllControllers();
  InstallBoardProtocols();
  DispatchSetupDriver();
  StartAddInDrivers();
  return Status::Success;
}

Status RunBootPhase() {
  const auto* postManager = LocateProtocol<PostManagerProtocol>();
  if (postManager == nullptr) return Status::NotFound;
  DebugPrint("board: boot phase\n");
  for (const char16_t* line : kSignOnLines) IgnoreStatus(postManager->PrintPostMessage(line));
  return postManager->ProcessPostAndBoot();
}

Status BoardMain(efi::Handle image) {
  Status status = BringUp(image);
  if (Succeeded(status)) status = RunBootPhase();
  DebugPrint("board: stopped: %r\n", status);
  HaltForever();
}

}  // namespace qorv::board
