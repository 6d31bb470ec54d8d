#pragma once

#include "tests/fuzz/fuzz_target.h"

namespace qorv::test {

// An input for each variable that the driver reads, or looks for in vain, during these boots; a
// nameless one with each of their values; and before them all an empty one.
std::vector<Input> CollectVariableSeeds(std::initializer_list<std::function<void()>> boots);

}  // namespace qorv::test
