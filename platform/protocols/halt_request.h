#pragma once

#include "platform/guid.h"

namespace qorv {

// Installing it stops POST for good.
struct HaltRequestProtocol {
  static constexpr Guid kGuid = "FDFBBFAB-BC61-4961-B917-77445641507B"_guid;
};

}  // namespace qorv
