#pragma once

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

// The size of the engine's text screen, and a way to tell it that the boot logo has been drawn
// over.
struct PostScreenInfoProtocol {
  static constexpr Guid kGuid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

  Status(EFIAPI* InvalidateBootLogo)();
  size_t TextRows;
  size_t TextColumns;
};

}  // namespace qorv
