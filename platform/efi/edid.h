#pragma once

#include <cstdint>

#include "platform/guid.h"

namespace qorv::efi {

// The description of the monitor that a graphics output drives.
struct EdidActiveProtocol {
  static constexpr Guid kGuid = "BD8C1056-9F36-44EC-92A8-A6337F817986"_guid;

  uint32_t Size;
  const uint8_t* Edid;
};

}  // namespace qorv::efi
