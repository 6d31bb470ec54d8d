#pragma once

#include "tests/fuzz/fuzz_target.h"
#include "tests/support/form_set_driver.h"

namespace qorv::test {

// Form sets that between them use every opcode. Their strings are added to `driver`.
std::vector<Input> MakeFormSets(FormSetDriver& driver);

}  // namespace qorv::test
