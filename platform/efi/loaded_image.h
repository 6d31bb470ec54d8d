#pragma once

#include "platform/efi/boot_services.h"
#include "platform/efi/system_table.h"

namespace qorv::efi {

struct LoadedImageProtocol {
  static constexpr Guid kGuid = "5B1B31A1-9562-11D2-8E3F-00A0C969723B"_guid;

  uint32_t Revision;
  Handle ParentHandle;
  SystemTable* System;
  Handle DeviceHandle;
  const DevicePath* FilePath;
  void* Reserved;
  uint32_t LoadOptionsSize;
  const void* LoadOptions;
  void* ImageBase;
  uint64_t ImageSize;
  MemoryType ImageCodeType;
  MemoryType ImageDataType;
  Status(EFIAPI* Unload)(Handle image);
};
static_assert(sizeof(LoadedImageProtocol) == 96);

}  // namespace qorv::efi
