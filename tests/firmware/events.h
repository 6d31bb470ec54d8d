#pragma once

#include <cstddef>

namespace qorv::test {

size_t OpenEventCount();

}  // namespace qorv::test
