// A reader of outside bytes, as the fuzzer and the replay test see it. See README.md.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/bytes.h"

namespace qorv::test {

using Input = std::vector<uint8_t>;

struct FuzzTarget {
  std::string Name;
  // Sound inputs to start from, the most telling one first. By default, what seeds.py writes.
  std::function<std::vector<Input>()> Seeds;
  // Once, before the first input.
  std::function<void()> Prepare = [] {};
  std::function<void(ByteSpan)> Run;
  // A second, much slower road through the screens, which the fuzzer gives a share of its time.
  std::function<void(ByteSpan)> Tour;
  // The input leaves traces in the driver's globals, so each gets a copy of the prepared process.
  bool OwnProcess = false;
};

// For the initialiser of a global.
bool RegisterFuzzTarget(FuzzTarget target);
const std::vector<FuzzTarget>& FuzzTargets();

std::vector<Input> SeedsOf(const FuzzTarget& target);

// Takes `road`, the target's Run or Tour. Any fault ends the process with a report.
void TryInput(const FuzzTarget& target, const std::function<void(ByteSpan)>& road, ByteSpan input);

// Reports a broken promise as a fault.
void Require(bool holds, const char* promise);

// Reports a result that reaches outside its memory.
void RequireReadable(ByteSpan bytes);

}  // namespace qorv::test
