#pragma once

#include <cstdint>

#include "platform/guid.h"

namespace qorv {

// A reset that an earlier module needs, put off until the display is up.
struct PendingResetProtocol {
  static constexpr Guid kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

  uint8_t Pending;
  uint8_t ResetType;
};

}  // namespace qorv
