#pragma once

#include "platform/efi/types.h"

namespace qorv {

// What memory initialisation found. The interface is the record itself.
struct MemoryInfoProtocol {
  static constexpr Guid kGuid = "D4D2F201-50E8-4D45-8E05-FD49A82A1569"_guid;
  static constexpr uint8_t kSlotInUse = 2;

  uint8_t Reserved0[128];
  uint32_t TotalMegabytes;
  uint16_t FrequencyMhz;
  uint8_t Reserved1[18];
  uint8_t SlotStates[4];  // Two for each channel.
};
static_assert(offsetof(MemoryInfoProtocol, SlotStates) == 152);

}  // namespace qorv
