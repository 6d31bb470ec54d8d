#pragma once

#include <cstddef>

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

// Something that the platform wants to tell the user before booting, such as a failed fan.
struct PostNoticeProtocol {
  static constexpr Guid kGuid = "3EBBF3E6-455B-4526-8645-AE5DF327FBCD"_guid;
  // The low 32 bits of Show's result when the user asked for setup.
  static constexpr uint32_t kEnterSetup = 0x88000001;

  uint8_t Revision;
  uint8_t HasError;
  uint8_t HasMessage;
  Status(EFIAPI* Show)(uint8_t* enterSetup);
  void* Reserved[2];
  void(EFIAPI* Collect)();
};
static_assert(offsetof(PostNoticeProtocol, Show) == 8 &&
              offsetof(PostNoticeProtocol, Collect) == 32);

struct PostNoticeRunnerProtocol {
  static constexpr Guid kGuid = "E9B69347-0A01-43BE-99C1-85C0E146D4E0"_guid;

  // A failure keeps the notice from being shown.
  Status(EFIAPI* Prepare)(PostNoticeProtocol* notice);
};

}  // namespace qorv
