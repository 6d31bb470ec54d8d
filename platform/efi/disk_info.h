#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

inline constexpr Guid kDiskInfoIde = "5E948FE3-26D3-42B5-AF17-610287188DEC"_guid;
inline constexpr Guid kDiskInfoAhci = "9E498932-4ABC-45AF-A34D-0247787BE7C6"_guid;
inline constexpr Guid kDiskInfoUsb = "CB871572-C11A-47B5-B492-675EAFA77727"_guid;

struct DiskInfoProtocol {
  static constexpr Guid kGuid = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;
  using Self = DiskInfoProtocol;

  Guid Interface;
  Status(EFIAPI* Inquiry)(Self* self, void* data, uint32_t* size);
  Status(EFIAPI* Identify)(Self* self, void* data, uint32_t* size);
  Status(EFIAPI* SenseData)(Self* self, void* data, uint32_t* size, uint8_t* count);
  Status(EFIAPI* WhichIde)(Self* self, uint32_t* channel, uint32_t* device);
};

}  // namespace qorv::efi
