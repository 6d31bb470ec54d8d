// Gives each target its seeds and the inputs that once showed a fault, without the fuzzer.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/firmware/firmware.h"
#include "tests/fuzz/fuzz_target.h"

namespace qorv::test {

void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.Name; }

namespace {

class Replay : public testing::TestWithParam<FuzzTarget> {};

TEST_P(Replay, SeedsAndFormerFaults) {
  const FuzzTarget& target = GetParam();
  target.Prepare();

  const std::vector<Input> seeds = SeedsOf(target);
  ASSERT_FALSE(seeds.empty());
  for (const Input& seed : seeds) TryInput(target, target.Run, seed);
  if (target.Tour) TryInput(target, target.Tour, seeds.front());

  const std::filesystem::path kept = SourcePath("tests/fuzz/faults") / target.Name;
  if (!exists(kept)) return;
  for (const auto& file : std::filesystem::directory_iterator(kept)) {
    std::fprintf(stderr, "%s\n", file.path().filename().c_str());
    const Input input = ReadHostFile(file);
    TryInput(target, target.Run, input);
    if (target.Tour) TryInput(target, target.Tour, input);
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(FuzzTargets()), [](const auto& test) {
  std::string name = test.param.Name;
  std::ranges::replace(name, '-', '_');
  return name;
});

}  // namespace
}  // namespace qorv::test
