#pragma once

#include <cstddef>

#include "platform/efi/types.h"

namespace qorv {

struct CpuInfoRecord {
  uint8_t Reserved[28];
  uint32_t BaseClockMhz;
  uint32_t FrequencyMhz;
};
static_assert(offsetof(CpuInfoRecord, BaseClockMhz) == 28);

// What processor initialisation found.
struct CpuInfoProtocol {
  static constexpr Guid kGuid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  // The record stays the protocol's. A null `processor` is the one that boots.
  Status(EFIAPI* GetInfo)(CpuInfoProtocol* self, const void* processor,
                          const CpuInfoRecord** record);
};

}  // namespace qorv
