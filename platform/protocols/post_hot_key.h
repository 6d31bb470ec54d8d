#pragma once

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

// Lets other modules see what the keys pressed during POST have asked for.
struct PostHotKeyProtocol {
  static constexpr Guid kGuid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // NotReady when neither setup nor a boot-flow condition was asked for.
  Status(EFIAPI* GetPostHotKeyStatus)(bool* setupRequested, uint32_t* condition);
  Status(EFIAPI* StopPostKeyTimer)();
  Status(EFIAPI* FinishIdeSecurityOnce)();
};

}  // namespace qorv
