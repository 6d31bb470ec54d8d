#pragma once

#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

// The interface to the management engine.
struct MeStatusProtocol {
  static constexpr Guid kGuid = "3C7BC880-41F8-4869-AEFC-870A3ED28299"_guid;
  static constexpr uint32_t kNormalState = 0;

  void* Reserved[8];
  Status(EFIAPI* GetState)(uint32_t* state);
};

}  // namespace qorv
