#include "board/pointer/usb_pointer_driver.h"

#include <vector>

#include "platform/efi/driver_binding.h"
#include "platform/event.h"
#include "platform/handles.h"

namespace qorv::board {
namespace {

using efi::DriverBindingProtocol;
using efi::UsbIoProtocol;

constexpr uint32_t kDriverVersion = 0x10;

struct Device {
  efi::Handle Controller;
  std::unique_ptr<UsbPointer> Pointer;
};

// The USB bus starts and stops devices in a notification, so this is used at TPL_CALLBACK only.
std::vector<Device> gDevices;
UsbPointer::ReportHandler gOnReport;
void (*gOnUnplugged)();

// Null when the controller is no USB interface or another driver has it.
UsbIoProtocol* Claim(const DriverBindingProtocol& driver, efi::Handle controller) {
  void* usb = nullptr;
  const Status status =
      gBootServices->OpenProtocol(controller, &UsbIoProtocol::kGuid, &usb,
                                  driver.DriverBindingHandle, controller, efi::kOpenByDriver);
  return Failed(status) ? nullptr : static_cast<UsbIoProtocol*>(usb);
}

void Unclaim(const DriverBindingProtocol& driver, efi::Handle controller) {
  IgnoreStatus(gBootServices->CloseProtocol(controller, &UsbIoProtocol::kGuid,
                                            driver.DriverBindingHandle, controller));
}

Status EFIAPI Supported(DriverBindingProtocol* self, efi::Handle controller,
                        const efi::DevicePath*) {
  UsbIoProtocol* usb = Claim(*self, controller);
  if (usb == nullptr) return Status::Unsupported;
  const bool supported = UsbPointer::MayBePointer(*usb);
  Unclaim(*self, controller);
  return supported ? Status::Success : Status::Unsupported;
}

Status EFIAPI Start(DriverBindingProtocol* self, efi::Handle controller, const efi::DevicePath*) {
  const RaisedTpl lock(efi::Tpl::Callback);
  UsbIoProtocol* usb = Claim(*self, controller);
  if (usb == nullptr) return Status::Unsupported;
  auto pointer = UsbPointer::Open(*usb, gOnReport);
  if (!pointer) {
    Unclaim(*self, controller);
    return Status::Unsupported;
  }
  gDevices.push_back({controller, std::move(pointer)});
  return Status::Success;
}

Status EFIAPI Stop(DriverBindingProtocol* self, efi::Handle controller, size_t, efi::Handle*) {
  const RaisedTpl lock(efi::Tpl::Callback);
  std::erase_if(gDevices,
                [controller](const Device& device) { return device.Controller == controller; });
  Unclaim(*self, controller);
  gOnUnplugged();
  return Status::Success;
}

DriverBindingProtocol gDriver = {Supported, Start, Stop, kDriverVersion, nullptr, nullptr};

}  // namespace

Status StartUsbPointerDriver(efi::Handle image, UsbPointer::ReportHandler onReport,
                             void (*onUnplugged)()) {
  gOnReport = onReport;
  gOnUnplugged = onUnplugged;
  gDriver.ImageHandle = image;
  RETURN_IF_ERROR(InstallProtocol(gDriver.DriverBindingHandle, gDriver));
  for (const efi::Handle controller : LocateHandles<UsbIoProtocol>()) {
    // Most USB interfaces are no pointers.
    IgnoreStatus(gBootServices->ConnectController(controller, nullptr, nullptr, false));
  }
  return Status::Success;
}

UsbPointerCounts CountUsbPointers() {
  const RaisedTpl lock(efi::Tpl::Callback);
  UsbPointerCounts counts;
  for (const Device& device : gDevices) {
    ++(device.Pointer->IsAbsolute() ? counts.Absolute : counts.Relative);
  }
  return counts;
}

void RecoverUsbPointers() {
  const RaisedTpl lock(efi::Tpl::Callback);
  for (const Device& device : gDevices) device.Pointer->Recover();
}

}  // namespace qorv::board
