#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

struct DiskIoProtocol {
  static constexpr Guid kGuid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;
  using Self = DiskIoProtocol;

  uint64_t Revision;
  Status(EFIAPI* ReadDisk)(Self* self, uint32_t mediaId, uint64_t offset, size_t size,
                           void* buffer);
  Status(EFIAPI* WriteDisk)(Self* self, uint32_t mediaId, uint64_t offset, size_t size,
                            const void* buffer);
};

}  // namespace qorv::efi
