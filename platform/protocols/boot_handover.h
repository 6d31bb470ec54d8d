#pragma once

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

// In a fast boot the platform launches the option itself, once the setup driver has prepared for
// it.
struct BootHandoverProtocol {
  static constexpr Guid kGuid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  Status(EFIAPI* Launch)();
};

}  // namespace qorv
