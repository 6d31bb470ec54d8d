#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

enum class SectionType : uint8_t {
  All = 0x00,
  Compression = 0x01,
  GuidDefined = 0x02,
  Pe32 = 0x10,
  Pic = 0x11,
  Te = 0x12,
  DxeDepex = 0x13,
  Version = 0x14,
  UserInterface = 0x15,
  Compatibility16 = 0x16,
  FirmwareVolumeImage = 0x17,
  FreeformSubtypeGuid = 0x18,
  Raw = 0x19,
};

enum class FirmwareFileType : uint8_t {
  All = 0x00,
  Raw = 0x01,
  Freeform = 0x02,
  Driver = 0x07,
  Application = 0x09,
  FirmwareVolumeImage = 0x0B,
  Pad = 0xF0,
};

// The reading members allocate the buffer when it is null.
struct FirmwareVolume2Protocol {
  static constexpr Guid kGuid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;
  using Self = const FirmwareVolume2Protocol;

  Status(EFIAPI* GetVolumeAttributes)(Self* self, uint64_t* attributes);
  void* SetVolumeAttributes;
  Status(EFIAPI* ReadFile)(Self* self, const Guid* file, void** buffer, size_t* size,
                           FirmwareFileType* type, uint32_t* attributes, uint32_t* authentication);
  Status(EFIAPI* ReadSection)(Self* self, const Guid* file, SectionType type, size_t instance,
                              void** buffer, size_t* size, uint32_t* authentication);
  void* WriteFile;
  Status(EFIAPI* GetNextFile)(Self* self, void* key, FirmwareFileType* type, Guid* file,
                              uint32_t* attributes, size_t* size);
  uint32_t KeySize;
  Handle ParentHandle;
  void* GetInfo;
  void* SetInfo;
};

}  // namespace qorv::efi
