/*
 * Targets put themselves into one process-wide list while globals are initialised, and the fuzzer
 * and the replay test read that list later. A PreparedTarget builds the tour guide, prepares its
 * target once and then checks each input that it is given. A broken promise goes through Require,
 * which prints it with a stack trace and aborts.
 */
#include "tests/fuzz/fuzz_target.h"

#include <sanitizer/asan_interface.h>

#include "tests/firmware/firmware.h"
#include "tests/firmware/memory.h"

namespace qorv::test {
namespace {

// Built on the first call, so globals in other source files can register in whatever order their
// initialisers run.
std::vector<FuzzTarget>& Registry() {
  static std::vector<FuzzTarget> targets;
  return targets;
}

}  // namespace

bool RegisterFuzzTarget(FuzzTarget target) {
  Registry().push_back(std::move(target));
  return true;
}

const std::vector<FuzzTarget>& FuzzTargets() { return Registry(); }

std::vector<Input> SeedsOf(const FuzzTarget& target) {
  if (target.Seeds) return target.Seeds();
  const std::filesystem::path folder = StateFolder() / "seeds";
  const std::string command = "/usr/bin/python3 '" + SourcePath("tests/fuzz/seeds.py").string() +
                              "' " + target.Name + " '" + folder.string() + "'";
  Require(std::system(command.c_str()) == 0, "seeds.py succeeds");
  std::vector<Input> seeds;
  // The files are named 0, 1, 2 and so on, and the first gap ends the list: 0, 1 and 3 give two
  // seeds.
  while (exists(folder / std::to_string(seeds.size())))
    seeds.push_back(ReadHostFile(folder / std::to_string(seeds.size())));
  return seeds;
}

PreparedTarget::PreparedTarget(const FuzzTarget& target) : target_(target) {
  // The guide has to be there before Prepare runs, because a tour needs a machine that Prepare has
  // not touched.
  if (target.Tour) guide_.emplace(target.Tour);
  target.Prepare();
}

void PreparedTarget::Run(ByteSpan input) const {
  const size_t poolBefore = PoolBytesInUse();
  target_.Run(input);
  Require(target_.KeepsMemory || PoolBytesInUse() == poolBefore, "all pool memory is given back");
}

void PreparedTarget::Tour(ByteSpan input) {
  Require(!guide_ || guide_->Lead(input), "the tour ends well; its own report is above");
}

void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "ERROR: broken promise: %s\n", promise);
  __sanitizer_print_stack_trace();
  std::abort();
}

void RequireReadable(ByteSpan bytes) {
  Require(!__asan_region_is_poisoned(const_cast<uint8_t*>(bytes.data()), bytes.size()),
          "a result lies in live memory");
}

}  // namespace qorv::test
