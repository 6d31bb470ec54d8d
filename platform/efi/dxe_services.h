#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

// A configuration table.
struct DxeServices {
  static constexpr Guid kGuid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

  TableHeader Header;
  void* MemoryAndIoSpaceServices[13];
  Status(EFIAPI* Dispatch)();
  void* Schedule;
  void* Trust;
  Status(EFIAPI* ProcessFirmwareVolume)(const void* volume, size_t size, Handle* handle);
};

}  // namespace qorv::efi
