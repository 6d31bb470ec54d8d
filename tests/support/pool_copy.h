#pragma once

#include <string_view>

#include "platform/pool.h"

namespace qorv::test {

// A terminated copy for a protocol's caller to free; null when memory runs out.
inline PoolPtr<char16_t> PoolCopy(std::u16string_view text) {
  PoolPtr<char16_t> copy(
      static_cast<char16_t*>(AllocateZeroPool((text.size() + 1) * sizeof(char16_t))));
  if (copy) text.copy(copy.get(), text.size());
  return copy;
}

}  // namespace qorv::test
