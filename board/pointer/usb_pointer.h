#pragma once

#include <memory>
#include <optional>

#include "board/pointer/hid_report.h"
#include "platform/efi/usb_io.h"

namespace qorv::board {

// One USB mouse or tablet. It reports for as long as the object lives.
class UsbPointer {
 public:
  // Called from the USB controller's notification.
  using ReportHandler = void (*)(const HidPointerFormat& format, const HidPointerReport& report);

  // A cheap test: Open may still find that the device is no pointer.
  static bool MayBePointer(efi::UsbIoProtocol& usb);
  // Null when the device is no pointer or does not answer.
  static std::unique_ptr<UsbPointer> Open(efi::UsbIoProtocol& usb, ReportHandler handler);

  UsbPointer(const UsbPointer&) = delete;
  ~UsbPointer() { StopReports(); }

  bool IsAbsolute() const { return format_.Absolute; }
  // Restarts the reports if a transfer failed.
  void Recover();

 private:
  UsbPointer(efi::UsbIoProtocol& usb, const efi::UsbEndpointDescriptor& endpoint,
             const HidPointerFormat& format, ReportHandler handler)
      : usb_(usb), endpoint_(endpoint), format_(format), handler_(handler) {}

  static Status EFIAPI OnTransfer(void* data, size_t size, void* context, uint32_t result);
  Status StartReports();
  void StopReports();

  efi::UsbIoProtocol& usb_;
  efi::UsbEndpointDescriptor endpoint_;
  HidPointerFormat format_;
  ReportHandler handler_;
  // A tablet may send its report again although nothing changed, which must not take the pointer
  // back from where another device has moved it.
  std::optional<HidPointerReport> lastAbsolute_;
  bool reporting_ = false;
  volatile uint32_t errors_ = efi::kUsbNoError;
};

}  // namespace qorv::board
