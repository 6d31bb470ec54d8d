#include "tests/fuzz/fuzz_target.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "tests/firmware/firmware.h"
#include "tests/firmware/memory.h"

// The linker's names for the ends of the fuzzer's coverage counters; null in any other build.
extern uint8_t gFirstCounter[] asm("__start___sancov_cntrs") __attribute__((weak));
extern uint8_t gEndOfCounters[] asm("__stop___sancov_cntrs") __attribute__((weak));

namespace qorv::test {
namespace {

// Processor time, so that a busy machine is not taken for a hang.
constexpr rlim_t kSecondsUntilHang = 60;

std::vector<FuzzTarget>& Registry() {
  static std::vector<FuzzTarget> targets;
  return targets;
}

// The fuzzer learns from its own process's counters, so the child sends its counts back.
void RunInOwnProcess(const std::function<void()>& code) {
  const MutableByteSpan counters(gFirstCounter, gEndOfCounters);
  static void* const shared =
      mmap(nullptr, counters.size() + 1, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  const MutableByteSpan mailbox(static_cast<uint8_t*>(shared), counters.size());

  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{kSecondsUntilHang, RLIM_INFINITY};
    setrlimit(RLIMIT_CPU, &limit);
    std::signal(SIGXCPU, [](int) { Require(false, "the input is dealt with in time"); });
    code();
    CopyBytes(mailbox, counters);
    _exit(EXIT_SUCCESS);
  }
  Require(child > 0, "a process can be started");
  int outcome = -1;
  while (waitpid(child, &outcome, 0) != child) continue;
  Require(outcome == 0, "the input's process ends well; its own report is above");
  CopyBytes(counters, mailbox);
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
  while (exists(folder / std::to_string(seeds.size())))
    seeds.push_back(ReadHostFile(folder / std::to_string(seeds.size())));
  return seeds;
}

void TryInput(const FuzzTarget& target, const std::function<void(ByteSpan)>& road, ByteSpan input) {
  if (target.OwnProcess) return RunInOwnProcess([&] { road(input); });
  const size_t poolBefore = PoolBytesInUse();
  road(input);
  Require(PoolBytesInUse() == poolBefore, "all pool memory is given back");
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
