// libFuzzer's entry points. It leaves options that begin with two dashes to us:
//   --target=NAME    which target runs
//   --seeds=FOLDER   only write the target's seeds there
//   --replay         every input takes every road

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "tests/firmware/firmware.h"
#include "tests/fuzz/fuzz_target.h"

namespace qorv::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExitUsage = 2;

PreparedTarget* gTarget;
bool gReplaying;
Clock::time_point gNextTour;

// Gives what follows the prefix in the first argument that begins with it. "--target=ifr" gives
// "ifr", while a bare "--replay" gives an empty string, which still counts as present.
std::optional<std::string> Option(std::span<char*> arguments, std::string_view prefix) {
  for (const std::string_view argument : arguments) {
    if (argument.starts_with(prefix)) return std::string(argument.substr(prefix.size()));
  }
  return std::nullopt;
}

const FuzzTarget& TargetNamed(const std::string& name) {
  const auto found = std::ranges::find(FuzzTargets(), name, &FuzzTarget::Name);
  if (found != FuzzTargets().end()) return *found;
  std::fprintf(stderr, "The targets are:");
  for (const FuzzTarget& target : FuzzTargets()) std::fprintf(stderr, " %s", target.Name.c_str());
  std::fprintf(stderr, "\n");
  // Ends the process at once, without exit handlers or the destructors of globals.
  _exit(kExitUsage);
}

void Start(std::span<char*> arguments) {
  const FuzzTarget& target = TargetNamed(Option(arguments, "--target=").value_or(""));
  gReplaying = Option(arguments, "--replay").has_value();
  // Comes before both ways on, so that seeds are made and targets prepared with the firmware in
  // place.
  InstallFirmware();
  if (const auto folder = Option(arguments, "--seeds=")) {
    size_t number = 0;
    for (const Input& seed : SeedsOf(target))
      WriteHostFile(*folder + "/seed-" + std::to_string(number++), seed);
    _exit(EXIT_SUCCESS);
  }
  // Kept until the process ends. It holds a reference into the registry's vector, so no target may
  // register after this point.
  gTarget = new PreparedTarget(target);
}

void Try(ByteSpan input) {
  gTarget->Run(input);
  const Clock::time_point start = Clock::now();
  // gNextTour starts at the clock's zero, so the first input normally gets a tour. A replay
  // ignores the time.
  if (!gReplaying && start < gNextTour) return;
  gTarget->Tour(input);
  // After a tour of 2 s the next one waits at least another 2 s, and the inputs in between only
  // run.
  gNextTour = Clock::now() + (Clock::now() - start);  // Tours get half of the time.
}

}  // namespace
}  // namespace qorv::test

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
  qorv::test::Start({*arguments, static_cast<size_t>(*count)});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qorv::test::Try({data, size});
  return 0;
}
