#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

enum class DevicePathType : uint8_t { Hardware = 1, Acpi, Messaging, Media, Bbs, End = 0x7F };

// A node's first two bytes: the type in the low byte, the sub-type in the high one.
enum class DevicePathKind : uint16_t {
  Pci = 0x0101,
  PcCard = 0x0201,
  MemoryMapped = 0x0301,
  HardwareVendor = 0x0401,
  Controller = 0x0501,
  Acpi = 0x0102,
  AcpiAdr = 0x0302,
  Atapi = 0x0103,
  Scsi = 0x0203,
  FibreChannel = 0x0303,
  FireWire = 0x0403,
  Usb = 0x0503,
  I2o = 0x0603,
  InfiniBand = 0x0903,
  MessagingVendor = 0x0A03,
  MacAddress = 0x0B03,
  Ipv4 = 0x0C03,
  Ipv6 = 0x0D03,
  Uart = 0x0E03,
  UsbClass = 0x0F03,
  UsbWwid = 0x1003,
  LogicalUnit = 0x1103,
  Sata = 0x1203,
  Iscsi = 0x1303,
  Nvme = 0x1703,
  Uri = 0x1803,
  HardDrive = 0x0104,
  CdRom = 0x0204,
  MediaVendor = 0x0304,
  FilePath = 0x0404,
  MediaProtocol = 0x0504,
  FirmwareFile = 0x0604,
  FirmwareVolume = 0x0704,
  Bbs = 0x0105,
  LegacyDisk = 0x0905,  // a disk by its PCI address and legacy drive number
  EndOfInstance = 0x017F,
  End = 0xFF7F,
};

// The header of a node; as a protocol, the first node of a handle's path.
struct [[gnu::packed]] DevicePath {
  static constexpr Guid kGuid = "09576E91-6D3F-11D2-8E39-00A0C969723B"_guid;

  DevicePathKind Kind;
  uint16_t Length;
};
static_assert(sizeof(DevicePath) == 4);

inline constexpr DevicePath kEndDevicePath{DevicePathKind::End, sizeof(DevicePath)};

// The compressed plug-and-play id of an Acpi node that stands for the PCI root bridge.
inline constexpr uint32_t kPciRootAcpiId = 0x0A0341D0;

// The data of a HardDrive node: one partition.
struct [[gnu::packed]] HardDriveNode {
  static constexpr uint8_t kMbrSignature = 1;
  static constexpr uint8_t kGuidSignature = 2;

  uint32_t PartitionNumber;
  uint64_t Start;
  uint64_t Size;
  std::array<uint8_t, 16> Signature;
  uint8_t TableFormat;
  uint8_t SignatureType;
};
static_assert(sizeof(HardDriveNode) == 38);

struct DevicePathToTextProtocol {
  static constexpr Guid kGuid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;

  char16_t*(EFIAPI* ConvertDeviceNodeToText)(const DevicePath* node, bool displayOnly,
                                             bool allowShortcuts);
  char16_t*(EFIAPI* ConvertDevicePathToText)(const DevicePath* path, bool displayOnly,
                                             bool allowShortcuts);
};

}  // namespace qorv::efi
