#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/guid.h"

namespace qorv {

// What a fast boot leaves out.
struct PostPolicyProtocol {
  static constexpr Guid kGuid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  uint8_t FastBoot;
  uint8_t Reserved[68];
  uint8_t CheckPassword;  // 1: also in a fast boot
};
static_assert(offsetof(PostPolicyProtocol, CheckPassword) == 69);

}  // namespace qorv
