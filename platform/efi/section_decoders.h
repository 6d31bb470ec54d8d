#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

// The standard's own compression.
struct DecompressProtocol {
  static constexpr Guid kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;
  using Self = DecompressProtocol;

  Status(EFIAPI* GetInfo)(Self* self, const void* source, uint32_t sourceSize,
                          uint32_t* destinationSize, uint32_t* scratchSize);
  Status(EFIAPI* Decompress)(Self* self, const void* source, uint32_t sourceSize, void* destination,
                             uint32_t destinationSize, void* scratch, uint32_t scratchSize);
};

// Installed under the GUID of the sections that it opens. The output is pool memory.
struct GuidedSectionExtractionProtocol {
  static constexpr uint32_t kTestFailed = 0x08;  // in the authentication status

  Status(EFIAPI* ExtractSection)(const GuidedSectionExtractionProtocol* self, const void* section,
                                 void** output, size_t* outputSize, uint32_t* authentication);
};

}  // namespace qorv::efi
