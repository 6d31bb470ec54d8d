#pragma once

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

// Called around the run of every UEFI boot loader.
struct PlatformBootNotifyProtocol {
  static constexpr Guid kGuid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  Status(EFIAPI* BeforeBoot)();
  Status(EFIAPI* AfterBoot)();
};

}  // namespace qorv
