#pragma once

#include "platform/efi/device_path.h"
#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv::efi {

enum class BbsDeviceType : uint16_t {
  Floppy = 1,
  HardDisk = 2,
  Optical = 3,
  Usb = 5,
  EmbeddedNetwork = 6,
  Bev = 0x80,
};

// Lower priorities boot first; these are no ranks.
inline constexpr uint16_t kBbsDoNotBoot = 0xFFFC;
inline constexpr uint16_t kBbsUnprioritized = 0xFFFE;
inline constexpr uint16_t kBbsIgnore = 0xFFFF;

struct [[gnu::packed]] BbsEntry {
  uint16_t BootPriority;
  uint32_t Bus;
  uint32_t Device;
  uint32_t Function;
  uint8_t Class;
  uint8_t SubClass;
  uint16_t ManufacturerOffset;
  uint16_t ManufacturerSegment;
  BbsDeviceType DeviceType;
  uint16_t StatusFlags;
  uint16_t BootHandlerOffset;
  uint16_t BootHandlerSegment;
  uint16_t DescriptionOffset;
  uint16_t DescriptionSegment;
  uint32_t Reserved[5];
  uint8_t AssignedDriveNumber;
  uint32_t InterruptVectors[2];
  Handle DeviceHandle;  // in the two vendor words
};
static_assert(sizeof(BbsEntry) == 69);

// One IDE channel with the IDENTIFY data of its two drives.
struct [[gnu::packed]] HddInfo {
  uint8_t Header[21];
  uint16_t Identify[2][256];
};
static_assert(sizeof(HddInfo) == 1045);

struct LegacyBiosProtocol {
  static constexpr Guid kGuid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;
  using Self = LegacyBiosProtocol;

  void* Int86;
  void* FarCall86;
  void* CheckPciRom;
  void* InstallPciRom;
  Status(EFIAPI* LegacyBoot)(Self* self, const DevicePath* option, uint32_t loadOptionsSize,
                             const void* loadOptions);
  void* UpdateKeyboardLedStatus;
  Status(EFIAPI* GetBbsInfo)(Self* self, uint16_t* hddCount, HddInfo** hddInfo, uint16_t* bbsCount,
                             BbsEntry** bbsTable);
};

}  // namespace qorv::efi
