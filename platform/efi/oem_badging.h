#pragma once

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv::efi {

// Further images for the boot logo screen.
struct OemBadgingProtocol {
  static constexpr Guid kGuid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;
  using Self = OemBadgingProtocol;

  // Gives image number `*instance` and steps the number on. The caller frees the image.
  Status(EFIAPI* GetImage)(Self* self, uint32_t* instance, uint32_t* format, uint8_t** image,
                           size_t* size, uint32_t* placement, size_t* x, size_t* y);
};

}  // namespace qorv::efi
