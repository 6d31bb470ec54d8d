// A tablet and a mouse on the host firmware's USB bus.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bytes.h"
#include "platform/efi/usb_io.h"

namespace qorv::test {

enum class HidButton : uint8_t { Primary = 1, Secondary = 2, Third = 4 };

// A HID interface with one interrupt endpoint. It is plugged in for as long as it lives.
class UsbHidDevice {
 public:
  explicit UsbHidDevice(ByteSpan reportDescriptor);
  UsbHidDevice(const UsbHidDevice&) = delete;
  ~UsbHidDevice();

  bool IsReporting() const { return callback_ != nullptr; }
  // Reports are lost while no driver listens and while the endpoint is stalled.
  void SendReport(std::vector<uint8_t> report);
  void Stall();

 private:
  struct Interface : efi::UsbIoProtocol {
    UsbHidDevice* Device;
  };

  static UsbHidDevice& From(efi::UsbIoProtocol* self);
  static Status EFIAPI ControlTransfer(efi::UsbIoProtocol* self, efi::UsbDeviceRequest* request,
                                       efi::UsbDataDirection direction, uint32_t timeoutMs,
                                       void* data, size_t size, uint32_t* result);
  static Status EFIAPI AsyncInterruptTransfer(efi::UsbIoProtocol* self, uint8_t endpoint,
                                              bool isNew, size_t intervalMs, size_t size,
                                              efi::UsbTransferCallback callback, void* context);
  std::vector<uint8_t> Configuration() const;
  void Complete(std::vector<uint8_t> data, uint32_t result);

  Interface interface_{};
  efi::Handle handle_ = nullptr;
  std::vector<uint8_t> reportDescriptor_;
  efi::UsbTransferCallback callback_ = nullptr;
  void* context_ = nullptr;
  bool stalled_ = false;
};

// Positions are pixels of the range that the board's pointer has been given. The board queues
// presses and releases, so a whole gesture may be sent before the program polls; it merges a run
// of moves into its last.
class UsbTablet : public UsbHidDevice {
 public:
  UsbTablet();

  void MoveTo(int x, int y);
  void Press(HidButton button = HidButton::Primary);
  void Release();
  void Click(int x, int y, HidButton button = HidButton::Primary);
  void Drag(int fromX, int fromY, int toX, int toY);
  // Positive is up.
  void TurnWheel(int8_t notches) { Send(notches); }

 private:
  void Send(int8_t wheel = 0);

  uint16_t x_ = 0;
  uint16_t y_ = 0;
  uint8_t buttons_ = 0;
};

class UsbMouse : public UsbHidDevice {
 public:
  UsbMouse();

  void MoveBy(int8_t dx, int8_t dy, uint8_t buttons = 0);
};

}  // namespace qorv::test
