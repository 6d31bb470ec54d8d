#pragma once

#include <cstddef>
#include <functional>
#include <utility>

namespace qorv::test {

// An operation of the firmware that a test can make fail. It counts every attempt.
class Fault {
 public:
  // Lets `successes` attempts pass and fails the one after them.
  void FailOnce(size_t successes = 0) { Arm(successes, 1); }
  // Lets `successes` attempts pass and fails all after them.
  void FailAlways(size_t successes = 0) { Arm(successes, static_cast<size_t>(-1)); }
  void Mend() { Arm(0, 0); }
  // Calls `observer` ahead of each attempt, which it may still make fail.
  void Observe(std::function<void()> observer) { observer_ = std::move(observer); }

  size_t Attempts() const { return attempts_; }
  size_t Failures() const { return failures_; }

  // For the firmware: counts an attempt and says whether it fails.
  bool Strikes() {
    if (observer_) observer_();
    if (++attempts_ <= lastSuccess_ || attempts_ - lastSuccess_ > failuresWanted_) return false;
    ++failures_;
    return true;
  }

 private:
  void Arm(size_t successes, size_t failures) {
    lastSuccess_ = attempts_ + successes;
    failuresWanted_ = failures;
  }

  std::function<void()> observer_;
  size_t attempts_ = 0;
  size_t failures_ = 0;
  size_t lastSuccess_ = 0;
  size_t failuresWanted_ = 0;
};

inline Fault gAllocationFault;  // AllocatePool and AllocatePages
// Those and, where the test program routes it here, the heap and plain `new`, whose failure halts
// the machine at once, as it does in firmware.
inline Fault gAnyAllocationFault;
inline Fault gVariableWriteFault;  // SetVariable of a stored variable
inline Fault gFileWriteFault;
// Strikes right after a stored variable was written, and stops the machine.
inline Fault gPowerCut;

// For the firmware: counts an allocation with both, and says whether it fails.
inline bool AllocationStrikes() {
  const bool fails = gAllocationFault.Strikes();
  return gAnyAllocationFault.Strikes() || fails;
}

}  // namespace qorv::test
