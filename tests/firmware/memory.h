#pragma once

#include <cstddef>

namespace qorv::test {

// What is taken from the boot-services pool. On the host, `new` does not use the pool.
size_t PoolBytesInUse();

}  // namespace qorv::test
