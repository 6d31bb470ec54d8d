#include "board/pointer/usb_pointer.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/pool.h"

namespace qorv::board {
namespace {

constexpr uint8_t kFromDevice = 0x80;
constexpr uint8_t kFromInterface = 0x81;
constexpr uint8_t kToEndpoint = 0x02;
constexpr uint8_t kToClassInterface = 0x21;
constexpr uint8_t kClearFeature = 0x01;
constexpr uint8_t kGetDescriptor = 0x06;
constexpr uint8_t kSetProtocol = 0x0B;
constexpr uint16_t kEndpointHalt = 0;
constexpr uint16_t kReportProtocol = 1;

constexpr uint8_t kConfigurationDescriptor = 0x02;
constexpr uint8_t kInterfaceDescriptor = 0x04;
constexpr uint8_t kHidDescriptor = 0x21;
constexpr uint8_t kReportDescriptor = 0x22;
constexpr uint16_t kConfigurationHeadSize = 4;  // Up to the total length.
constexpr size_t kDescriptorHeadSize = 2;       // Length and type.
constexpr size_t kHidFieldsBeforeList = 4;      // Version, country and count.

constexpr uint8_t kBootSubClass = 1;
constexpr uint8_t kBootKeyboard = 1;
constexpr uint16_t kPacketSizeBits = 0x07FF;
constexpr uint32_t kControlTimeoutMs = 1000;

Status Send(efi::UsbIoProtocol& usb, efi::UsbDeviceRequest request) {
  uint32_t result = efi::kUsbNoError;
  return usb.ControlTransfer(&usb, &request, efi::UsbDataDirection::None, kControlTimeoutMs,
                             nullptr, 0, &result);
}

// Empty on failure.
Buffer ReadDescriptor(efi::UsbIoProtocol& usb, uint8_t source, uint8_t type, uint16_t index,
                      uint16_t size) {
  Buffer bytes = Buffer::Allocate(size);
  if (bytes.empty()) return {};
  efi::UsbDeviceRequest request{source, kGetDescriptor, static_cast<uint16_t>(type << 8), index,
                                size};
  uint32_t result = efi::kUsbNoError;
  const Status status = usb.ControlTransfer(&usb, &request, efi::UsbDataDirection::In,
                                            kControlTimeoutMs, bytes.data(), size, &result);
  return Failed(status) ? Buffer() : std::move(bytes);
}

Buffer ReadConfiguration(efi::UsbIoProtocol& usb) {
  const Buffer head =
      ReadDescriptor(usb, kFromDevice, kConfigurationDescriptor, 0, kConfigurationHeadSize);
  ByteReader in(head.Span());
  in.Skip(kDescriptorHeadSize);
  return ReadDescriptor(usb, kFromDevice, kConfigurationDescriptor, 0, in.Le16());
}

// The size that the interface's HID descriptor gives for the report descriptor, or 0.
uint16_t FindReportDescriptorSize(ByteSpan configuration, uint8_t interfaceNumber) {
  ByteReader in(configuration);
  bool inInterface = false;
  while (!in.AtEnd()) {
    const uint8_t length = in.U8();
    const uint8_t type = in.U8();
    if (length < kDescriptorHeadSize) break;
    ByteReader fields(in.Bytes(length - kDescriptorHeadSize));
    if (type == kInterfaceDescriptor) inInterface = fields.U8() == interfaceNumber;
    if (type == kHidDescriptor && inInterface) {
      fields.Skip(kHidFieldsBeforeList);
      return fields.U8() == kReportDescriptor ? fields.Le16() : 0;
    }
  }
  return 0;
}

std::optional<HidPointerFormat> ReadFormat(efi::UsbIoProtocol& usb, uint8_t interfaceNumber) {
  const uint16_t size = FindReportDescriptorSize(ReadConfiguration(usb).Span(), interfaceNumber);
  return ParseHidPointerFormat(
      ReadDescriptor(usb, kFromInterface, kReportDescriptor, interfaceNumber, size).Span());
}

std::optional<efi::UsbEndpointDescriptor> FindInterruptInput(efi::UsbIoProtocol& usb,
                                                             uint8_t endpointCount) {
  for (uint8_t index = 0; index < endpointCount; ++index) {
    efi::UsbEndpointDescriptor endpoint{};
    if (Succeeded(usb.GetEndpointDescriptor(&usb, index, &endpoint)) &&
        (endpoint.EndpointAddress & efi::kUsbEndpointIn) != 0 &&
        (endpoint.Attributes & efi::kUsbTransferTypeBits) == efi::kUsbTransferInterrupt) {
      return endpoint;
    }
  }
  return std::nullopt;
}

}  // namespace

bool UsbPointer::MayBePointer(efi::UsbIoProtocol& usb) {
  efi::UsbInterfaceDescriptor interface {};
  return Succeeded(usb.GetInterfaceDescriptor(&usb, &interface)) &&
         interface.InterfaceClass == efi::kUsbClassHid &&
         !(interface.InterfaceSubClass == kBootSubClass &&
           interface.InterfaceProtocol == kBootKeyboard);
}

std::unique_ptr<UsbPointer> UsbPointer::Open(efi::UsbIoProtocol& usb, ReportHandler handler) {
  efi::UsbInterfaceDescriptor interface {};
  if (Failed(usb.GetInterfaceDescriptor(&usb, &interface))) return nullptr;
  const auto endpoint = FindInterruptInput(usb, interface.NumEndpoints);
  const auto format = ReadFormat(usb, interface.InterfaceNumber);
  if (!endpoint || !format) return nullptr;

  // An earlier driver may have left a mouse in the boot protocol, whose reports differ.
  if (interface.InterfaceSubClass == kBootSubClass) {
    IgnoreStatus(Send(
        usb, {kToClassInterface, kSetProtocol, kReportProtocol, interface.InterfaceNumber, 0}));
  }
  std::unique_ptr<UsbPointer> pointer(new UsbPointer(usb, *endpoint, *format, handler));
  return Failed(pointer->StartReports()) ? nullptr : std::move(pointer);
}

void UsbPointer::Recover() {
  const uint32_t errors = errors_;
  if (errors == efi::kUsbNoError) return;
  StopReports();
  errors_ = efi::kUsbNoError;
  if ((errors & efi::kUsbErrorStall) != 0) {
    IgnoreStatus(
        Send(usb_, {kToEndpoint, kClearFeature, kEndpointHalt, endpoint_.EndpointAddress, 0}));
  }
  // A device that cannot be restarted is being unplugged.
  IgnoreStatus(StartReports());
}

Status EFIAPI UsbPointer::OnTransfer(void* data, size_t size, void* context, uint32_t result) {
  auto& self = *static_cast<UsbPointer*>(context);
  if (result != efi::kUsbNoError) {
    self.errors_ = result;
    return Status::DeviceError;
  }
  const ByteSpan bytes(static_cast<const uint8_t*>(data), data != nullptr ? size : 0);
  const auto report = ParseHidPointerReport(self.format_, bytes);
  if (!report) return Status::Success;
  if (self.format_.Absolute) {
    if (report->Wheel == 0 && report == self.lastAbsolute_) return Status::Success;
    self.lastAbsolute_ = report;
  }
  self.handler_(self.format_, *report);
  return Status::Success;
}

Status UsbPointer::StartReports() {
  const size_t intervalMs = std::max<size_t>(endpoint_.Interval, 1);
  RETURN_IF_ERROR(usb_.AsyncInterruptTransfer(&usb_, endpoint_.EndpointAddress, true, intervalMs,
                                              endpoint_.MaxPacketSize & kPacketSizeBits, OnTransfer,
                                              this));
  reporting_ = true;
  return Status::Success;
}

void UsbPointer::StopReports() {
  if (!std::exchange(reporting_, false)) return;
  IgnoreStatus(
      usb_.AsyncInterruptTransfer(&usb_, endpoint_.EndpointAddress, false, 0, 0, nullptr, nullptr));
}

}  // namespace qorv::board
