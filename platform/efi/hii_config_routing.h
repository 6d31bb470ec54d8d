#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

// `progress` points into the request, at its end or where it went wrong. The caller frees results.
struct HiiConfigRoutingProtocol {
  static constexpr Guid kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;
  using Self = const HiiConfigRoutingProtocol;

  Status(EFIAPI* ExtractConfig)(Self* self, const char16_t* request, const char16_t** progress,
                                char16_t** results);
  Status(EFIAPI* ExportConfig)(Self* self, char16_t** results);
  Status(EFIAPI* RouteConfig)(Self* self, const char16_t* configuration, const char16_t** progress);
  Status(EFIAPI* BlockToConfig)(Self* self, const char16_t* request, const uint8_t* block,
                                size_t blockSize, char16_t** results, const char16_t** progress);
  Status(EFIAPI* ConfigToBlock)(Self* self, const char16_t* configuration, uint8_t* block,
                                size_t* blockSize, const char16_t** progress);
  void* GetAltConfig;
};

}  // namespace qorv::efi
