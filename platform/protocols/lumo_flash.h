#pragma once

#include <cstddef>

#include "platform/efi/types.h"

namespace qorv {

// The file of a firmware image whose PE32 section is the driver that writes that image.
inline constexpr Guid FlashDriverFileGuid = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

inline constexpr uint32_t FLASH_CALL_FLAGS = 0x40101;

// The texts describe the firmware that the driver came with.
struct [[gnu::packed]] LumoFlashInfo {
  uint8_t Reserved0[25];
  const char* BiosVersion1;
  const char* BiosVersion2;
  uint8_t Reserved1[8];
  const char* BiosDate;
  uint8_t Reserved2[4];
  uint32_t* Flags;            // set to FLASH_CALL_FLAGS before each call
  uint32_t* BlocksRemaining;  // counts down during Flash
  const char* ModelName;
  const char* ErrorMessage;  // why the last Flash failed
};
static_assert(offsetof(LumoFlashInfo, BiosVersion1) == 25 &&
              offsetof(LumoFlashInfo, BiosDate) == 49);
static_assert(offsetof(LumoFlashInfo, Flags) == 61 && offsetof(LumoFlashInfo, ErrorMessage) == 85);

// A flash driver. Both functions take the firmware file as it is, with any capsule header, and
// answer 0 for success.
struct LumoFlashProtocol {
  static constexpr Guid kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;
  static constexpr size_t kCallArgument = 16;
  using Callback = void(EFIAPI*)();

  uint64_t Reserved;
  LumoFlashInfo* Info;
  uint32_t(EFIAPI* Flash)(const void* file, Callback onProgress, size_t argument);
  uint32_t(EFIAPI* Check)(const void* file, Callback onProgress, size_t argument);
};

}  // namespace qorv
