// EFI_USB_IO_PROTOCOL: one interface of a USB device.
#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

enum class UsbDataDirection : uint32_t { In, Out, None };

#pragma pack(push, 1)
struct UsbDeviceRequest {
  uint8_t RequestType;
  uint8_t Request;
  uint16_t Value;
  uint16_t Index;
  uint16_t Length;
};

struct UsbDeviceDescriptor {
  uint8_t Length;
  uint8_t DescriptorType;
  uint16_t BcdUsb;
  uint8_t DeviceClass;
  uint8_t DeviceSubClass;
  uint8_t DeviceProtocol;
  uint8_t MaxPacketSize0;
  uint16_t IdVendor;
  uint16_t IdProduct;
  uint16_t BcdDevice;
  uint8_t StrManufacturer;
  uint8_t StrProduct;
  uint8_t StrSerialNumber;
  uint8_t NumConfigurations;
};

struct UsbInterfaceDescriptor {
  uint8_t Length;
  uint8_t DescriptorType;
  uint8_t InterfaceNumber;
  uint8_t AlternateSetting;
  uint8_t NumEndpoints;
  uint8_t InterfaceClass;
  uint8_t InterfaceSubClass;
  uint8_t InterfaceProtocol;
  uint8_t Interface;
};

struct UsbEndpointDescriptor {
  uint8_t Length;
  uint8_t DescriptorType;
  uint8_t EndpointAddress;
  uint8_t Attributes;
  uint16_t MaxPacketSize;
  uint8_t Interval;
};
#pragma pack(pop)
static_assert(sizeof(UsbDeviceRequest) == 8 && sizeof(UsbDeviceDescriptor) == 18 &&
              sizeof(UsbInterfaceDescriptor) == 9 && sizeof(UsbEndpointDescriptor) == 7);

inline constexpr uint8_t kUsbClassHid = 0x03;
inline constexpr uint8_t kUsbClassMassStorage = 0x08;

inline constexpr uint8_t kUsbEndpointIn = 0x80;
inline constexpr uint8_t kUsbTransferTypeBits = 0x03;
inline constexpr uint8_t kUsbTransferInterrupt = 0x03;

// A transfer's result; any other value is a set of error bits.
inline constexpr uint32_t kUsbNoError = 0;
inline constexpr uint32_t kUsbErrorStall = 0x02;

using UsbTransferCallback = Status(EFIAPI*)(void* data, size_t size, void* context,
                                            uint32_t result);

struct UsbIoProtocol {
  static constexpr Guid kGuid = {
      0x2B2F68D6, 0x0CD2, 0x44CF, {0x8E, 0x8B, 0xBB, 0xA2, 0x0B, 0x1B, 0x5B, 0x75}};
  using Self = UsbIoProtocol;

  Status(EFIAPI* ControlTransfer)(Self* self, UsbDeviceRequest* request, UsbDataDirection direction,
                                  uint32_t timeoutMs, void* data, size_t size, uint32_t* result);
  void* BulkTransfer;
  Status(EFIAPI* AsyncInterruptTransfer)(Self* self, uint8_t endpoint, bool isNew,
                                         size_t intervalMs, size_t size,
                                         UsbTransferCallback callback, void* context);
  void* SyncInterruptTransfer;
  void* IsochronousTransfer;
  void* AsyncIsochronousTransfer;
  Status(EFIAPI* GetDeviceDescriptor)(Self* self, UsbDeviceDescriptor* descriptor);
  void* GetConfigDescriptor;
  Status(EFIAPI* GetInterfaceDescriptor)(Self* self, UsbInterfaceDescriptor* descriptor);
  Status(EFIAPI* GetEndpointDescriptor)(Self* self, uint8_t index,
                                        UsbEndpointDescriptor* descriptor);
  Status(EFIAPI* GetStringDescriptor)(Self* self, uint16_t language, uint8_t id, char16_t** text);
  Status(EFIAPI* GetSupportedLanguages)(Self* self, uint16_t** languages, uint16_t* size);
  Status(EFIAPI* PortReset)(Self* self);
};

}  // namespace qorv::efi
