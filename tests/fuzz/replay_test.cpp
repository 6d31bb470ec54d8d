// Gives each target its seeds and the inputs that once showed a fault, without the fuzzer.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/firmware/firmware.h"
#include "tests/fuzz/fuzz_target.h"

namespace qorv::test {

// GoogleTest finds this through the namespace of FuzzTarget, so it must stay outside the unnamed
// one. Without it, reports would show the raw bytes of the struct.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.Name; }

namespace {

class Replay : public testing::TestWithParam<FuzzTarget> {};

TEST_P(Replay, SeedsAndFormerFaults) {
  // Asked for before the target is prepared, as Seeds requires.
  const std::vector<Input> seeds = SeedsOf(GetParam());
  ASSERT_FALSE(seeds.empty());
  PreparedTarget target(GetParam());
  for (const Input& seed : seeds) target.Run(seed);
  // Tours are slow, so of the seeds only the first, the most telling one, gets one.
  target.Tour(seeds.front());

  const std::filesystem::path kept = SourcePath("tests/fuzz/faults") / GetParam().Name;
  if (!exists(kept)) return;
  for (const auto& file : std::filesystem::directory_iterator(kept)) {
    // A fault ends the process, so the last name printed is the input that caused it.
    std::fprintf(stderr, "%s\n", file.path().filename().c_str());
    const Input input = ReadHostFile(file);
    target.Run(input);
    target.Tour(input);
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(FuzzTargets()), [](const auto& test) {
  std::string name = test.param.Name;
  // Test names allow no dashes: "a-b" becomes "a_b".
  std::ranges::replace(name, '-', '_');
  return name;
});

}  // namespace
}  // namespace qorv::test
