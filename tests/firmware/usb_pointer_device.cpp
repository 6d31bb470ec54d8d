#include "tests/firmware/usb_pointer_device.h"

#include "platform/assert.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "platform/protocols/pointer_input.h"

namespace qorv::test {
namespace {

// clang-format off
constexpr uint8_t kTabletDescriptor[] = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01,              // A mouse:
    0x05, 0x09, 0x19, 0x01, 0x29, 0x03,              // buttons 1 to 3,
    0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x03, 0x81, 0x02,
    0x75, 0x05, 0x95, 0x01, 0x81, 0x01,              // five bits of padding,
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31,              // X and Y from 0 to 32767,
    0x26, 0xFF, 0x7F, 0x75, 0x10, 0x95, 0x02, 0x81, 0x02,
    0x09, 0x38,                                      // and a wheel.
    0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x01, 0x81, 0x06,
    0xC0};
constexpr uint8_t kMouseDescriptor[] = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01,              // A mouse:
    0x05, 0x09, 0x19, 0x01, 0x29, 0x08,              // buttons 1 to 8,
    0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02,
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31,              // X and Y, relative.
    0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x02, 0x81, 0x06,
    0xC0};
// clang-format on
constexpr int64_t kTabletSteps = 32768;

constexpr uint8_t kClearFeature = 0x01;
constexpr uint8_t kGetDescriptor = 0x06;
constexpr uint8_t kConfigurationType = 0x02;
constexpr uint8_t kHidType = 0x21;
constexpr uint8_t kReportType = 0x22;

constexpr efi::UsbInterfaceDescriptor kInterface = {9, 0x04, 0, 0, 1, efi::kUsbClassHid, 0, 0, 0};
constexpr efi::UsbEndpointDescriptor kEndpoint = {7, 0x05, 0x81, efi::kUsbTransferInterrupt, 8, 4};

uint8_t Low(size_t value) { return static_cast<uint8_t>(value); }
uint8_t High(size_t value) { return static_cast<uint8_t>(value >> 8); }

Status EFIAPI GetDeviceDescriptor(efi::UsbIoProtocol*, efi::UsbDeviceDescriptor* descriptor) {
  *descriptor = {.Length = sizeof(*descriptor), .DescriptorType = 0x01, .NumConfigurations = 1};
  return Status::Success;
}

Status EFIAPI GetInterfaceDescriptor(efi::UsbIoProtocol*, efi::UsbInterfaceDescriptor* descriptor) {
  *descriptor = kInterface;
  return Status::Success;
}

Status EFIAPI GetEndpointDescriptor(efi::UsbIoProtocol*, uint8_t index,
                                    efi::UsbEndpointDescriptor* descriptor) {
  if (index != 0) return Status::NotFound;
  *descriptor = kEndpoint;
  return Status::Success;
}

// The middle of the pixel's share of the tablet.
uint16_t StepOf(int pixel, int first, int end) {
  return static_cast<uint16_t>((2 * (pixel - first) + 1) * kTabletSteps / (2 * (end - first)));
}

}  // namespace

UsbHidDevice::UsbHidDevice(ByteSpan reportDescriptor)
    : reportDescriptor_(reportDescriptor.begin(), reportDescriptor.end()) {
  interface_.Device = this;
  interface_.ControlTransfer = ControlTransfer;
  interface_.AsyncInterruptTransfer = AsyncInterruptTransfer;
  interface_.GetDeviceDescriptor = GetDeviceDescriptor;
  interface_.GetInterfaceDescriptor = GetInterfaceDescriptor;
  interface_.GetEndpointDescriptor = GetEndpointDescriptor;
  QORV_ASSERT(Succeeded(InstallProtocol<efi::UsbIoProtocol>(handle_, interface_)));
  // Its driver may not be there yet.
  IgnoreStatus(gBootServices->ConnectController(handle_, nullptr, nullptr, true));
}

UsbHidDevice::~UsbHidDevice() {
  IgnoreStatus(gBootServices->DisconnectController(handle_, nullptr, nullptr));
  QORV_ASSERT(!IsReporting());
  IgnoreStatus(UninstallProtocol<efi::UsbIoProtocol>(handle_, interface_));
}

void UsbHidDevice::SendReport(std::vector<uint8_t> report) {
  if (!stalled_) Complete(std::move(report), efi::kUsbNoError);
}

void UsbHidDevice::Stall() {
  stalled_ = true;
  Complete({}, efi::kUsbErrorStall);
}

void UsbHidDevice::Complete(std::vector<uint8_t> data, uint32_t result) {
  if (!IsReporting()) return;
  const RaisedTpl inNotification(efi::Tpl::Notify);
  IgnoreStatus(callback_(data.data(), data.size(), context_, result));
}

UsbHidDevice& UsbHidDevice::From(efi::UsbIoProtocol* self) {
  return *static_cast<Interface*>(self)->Device;
}

std::vector<uint8_t> UsbHidDevice::Configuration() const {
  const size_t reportSize = reportDescriptor_.size();
  const uint8_t hid[] = {
      9, kHidType, 0x11, 0x01, 0, 1, kReportType, Low(reportSize), High(reportSize)};
  std::vector<uint8_t> bytes = {9, kConfigurationType, 0, 0, 1, 1, 0, 0x80, 50};
  for (const ByteSpan part : {BytesOf(kInterface), ByteSpan(hid), BytesOf(kEndpoint)}) {
    bytes.insert(bytes.end(), part.begin(), part.end());
  }
  bytes[2] = Low(bytes.size());
  return bytes;
}

Status EFIAPI UsbHidDevice::ControlTransfer(efi::UsbIoProtocol* self,
                                            efi::UsbDeviceRequest* request, efi::UsbDataDirection,
                                            uint32_t, void* data, size_t size, uint32_t* result) {
  UsbHidDevice& device = From(self);
  const MutableByteSpan answer(static_cast<uint8_t*>(data), size);
  *result = efi::kUsbNoError;
  if (request->Request == kClearFeature) {
    device.stalled_ = false;
  } else if (request->Request == kGetDescriptor && High(request->Value) == kConfigurationType) {
    CopyBytes(answer, device.Configuration());
  } else if (request->Request == kGetDescriptor && High(request->Value) == kReportType) {
    CopyBytes(answer, device.reportDescriptor_);
  } else {
    *result = efi::kUsbErrorStall;
    return Status::DeviceError;
  }
  return Status::Success;
}

Status EFIAPI UsbHidDevice::AsyncInterruptTransfer(efi::UsbIoProtocol* self, uint8_t endpoint,
                                                   bool isNew, size_t, size_t,
                                                   efi::UsbTransferCallback callback,
                                                   void* context) {
  UsbHidDevice& device = From(self);
  if (endpoint != kEndpoint.EndpointAddress || isNew == device.IsReporting()) {
    return Status::InvalidParameter;
  }
  device.callback_ = isNew ? callback : nullptr;
  device.context_ = context;
  return Status::Success;
}

UsbTablet::UsbTablet() : UsbHidDevice(kTabletDescriptor) {}

void UsbTablet::MoveTo(int x, int y) {
  auto* pointer = LocateProtocol<PointerInputProtocol>();
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  QORV_ASSERT(pointer && Succeeded(pointer->GetRange(pointer, &left, &top, &right, &bottom)));
  QORV_ASSERT(x >= left && x < right && y >= top && y < bottom);
  x_ = StepOf(x, left, right);
  y_ = StepOf(y, top, bottom);
  Send();
}

void UsbTablet::Press(HidButton button) {
  buttons_ |= static_cast<uint8_t>(button);
  Send();
}

void UsbTablet::Release() {
  buttons_ = 0;
  Send();
}

void UsbTablet::Click(int x, int y, HidButton button) {
  MoveTo(x, y);
  Press(button);
  Release();
}

void UsbTablet::Drag(int fromX, int fromY, int toX, int toY) {
  MoveTo(fromX, fromY);
  Press();
  MoveTo(toX, toY);
  Release();
}

void UsbTablet::Send(int8_t wheel) {
  SendReport({buttons_, Low(x_), High(x_), Low(y_), High(y_), static_cast<uint8_t>(wheel)});
}

UsbMouse::UsbMouse() : UsbHidDevice(kMouseDescriptor) {}

void UsbMouse::MoveBy(int8_t dx, int8_t dy, uint8_t buttons) {
  SendReport({buttons, static_cast<uint8_t>(dx), static_cast<uint8_t>(dy)});
}

}  // namespace qorv::test
