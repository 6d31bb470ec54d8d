#pragma once

#include "platform/efi/device_path.h"

namespace qorv::efi {

struct LoadFileProtocol {
  static constexpr Guid kGuid = "56EC3091-954C-11D2-8E3F-00A0C969723B"_guid;

  Status(EFIAPI* LoadFile)(LoadFileProtocol* self, const DevicePath* path, bool bootPolicy,
                           size_t* size, void* buffer);
};

}  // namespace qorv::efi
