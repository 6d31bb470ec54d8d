#pragma once

#include "platform/services.h"

namespace qorv {

// Tells one attempt's packets from another's. It is drawn from the clock, and is no secret.
inline uint32_t Random_From_Time() {
  efi::Time now{};
  IgnoreStatus(gRuntimeServices->GetTime(&now, nullptr));
  const uint32_t clock = ~uint32_t{now.Hour} << 24 | now.Day << 16 | now.Minute << 8 | now.Second;
  return clock ^ now.Nanosecond ^ (uint32_t{now.Year} << 7);
}

}  // namespace qorv
