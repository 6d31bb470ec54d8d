// A reader of outside bytes, as the fuzzer and the replay test see it. See README.md.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "tests/fuzz/tour_guide.h"

namespace qorv::test {

using Input = std::vector<uint8_t>;

struct FuzzTarget {
  std::string Name;
  // Sound inputs to start from, the most telling one first. By default, what seeds.py writes.
  // Called before Prepare.
  std::function<std::vector<Input>()> Seeds;
  // Once, before the first Run.
  std::function<void()> Prepare = [] {};
  std::function<void(ByteSpan)> Run;
  // A second, much slower road through the screens, on a machine that Prepare has not touched.
  std::function<void(ByteSpan)> Tour;
  // Otherwise Run has to give back all the pool memory that it takes.
  bool KeepsMemory = false;
};

// For the initialiser of a global.
bool RegisterFuzzTarget(FuzzTarget target);
const std::vector<FuzzTarget>& FuzzTargets();

std::vector<Input> SeedsOf(const FuzzTarget& target);

// A target that is ready for inputs. Any fault ends the process with a report.
class PreparedTarget {
 public:
  explicit PreparedTarget(const FuzzTarget& target);

  void Run(ByteSpan input) const;
  // Does nothing for a target without a tour.
  void Tour(ByteSpan input);

 private:
  const FuzzTarget& target_;
  std::optional<TourGuide> guide_;
};

// Reports a broken promise as a fault.
void Require(bool holds, const char* promise);

// Reports a result that reaches outside its memory.
void RequireReadable(ByteSpan bytes);

}  // namespace qorv::test
