#pragma once

#include "platform/efi/types.h"

namespace qorv {

// The board's sets of numbered images. A set is named by the GUID of its volume file.
struct ImageResourceProtocol {
  static constexpr Guid kGuid = "5A1C8E36-B7F2-4D94-A0E3-68D4C19F27B5"_guid;

  void* Reserved[16];
  // Reads the set ahead of its use.
  Status(EFIAPI* LoadSet)(const Guid* set);
  // The data stays the protocol's, and is valid until the next call of ReleaseSet.
  Status(EFIAPI* GetImage)(const Guid* set, uint16_t index, const void** data, size_t* size);
  Status(EFIAPI* ReleaseSet)(const Guid* set);
};
static_assert(offsetof(ImageResourceProtocol, LoadSet) == 128);
static_assert(offsetof(ImageResourceProtocol, ReleaseSet) == 144);

}  // namespace qorv
