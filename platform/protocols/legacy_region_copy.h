#pragma once

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

struct LegacyRegionRange {
  uint64_t Address;
  uint64_t Length;
};

// Places tables below 1 MiB, where software that predates UEFI searches for them.
struct LegacyRegionCopyProtocol {
  static constexpr Guid kGuid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;

  void* Reserved;
  // `placed` may be null.
  Status(EFIAPI* Copy)(const void* table, size_t alignment, size_t length,
                       LegacyRegionRange* placed);
};

}  // namespace qorv
