#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

struct FirmwareVolumeBlockProtocol {
  static constexpr Guid kGuid = "8F644FA9-E850-4DB1-9CE2-0B44698E8DA4"_guid;
  using Self = const FirmwareVolumeBlockProtocol;

  void* GetAttributes;
  void* SetAttributes;
  Status(EFIAPI* GetPhysicalAddress)(Self* self, PhysicalAddress* address);
  // `count` is the number of blocks of that size in a row, from `block` on.
  Status(EFIAPI* GetBlockSize)(Self* self, uint64_t block, size_t* blockSize, size_t* count);
  void* Read;
  void* Write;
  void* EraseBlocks;
  Handle ParentHandle;
};

}  // namespace qorv::efi
