#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

struct BlockIoMedia {
  uint32_t MediaId;
  bool RemovableMedia;
  bool MediaPresent;
  bool LogicalPartition;
  bool ReadOnly;
  bool WriteCaching;
  uint32_t BlockSize;
  uint32_t IoAlign;
  uint64_t LastBlock;
};

struct BlockIoProtocol {
  static constexpr Guid kGuid = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;
  using Self = BlockIoProtocol;

  uint64_t Revision;
  BlockIoMedia* Media;
  Status(EFIAPI* Reset)(Self* self, bool verify);
  Status(EFIAPI* ReadBlocks)(Self* self, uint32_t mediaId, uint64_t block, size_t size,
                             void* buffer);
  Status(EFIAPI* WriteBlocks)(Self* self, uint32_t mediaId, uint64_t block, size_t size,
                              const void* buffer);
  Status(EFIAPI* FlushBlocks)(Self* self);
};

}  // namespace qorv::efi
