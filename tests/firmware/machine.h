#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/efi/runtime_services.h"

// Virtual time, and firmware code that runs beside the test.
//
// The clock moves only where firmware waits: in Stall, WaitForEvent, CheckEvent, CpuPause and a key
// read that finds no key. Code given to StartMachine runs in lock step with the test, and only
// inside RunFor and RunUntil. In between it rests in one of those waits, and the test may look at
// anything and call anything.

namespace qorv::test {

using namespace std::chrono_literals;
using Duration = std::chrono::nanoseconds;

enum class MachineState { Off, Running, Returned, Reset, Halted, PowerCut };

Duration Now();

// Moves the clock on the caller's stack, firing timers on the way.
void PassTime(Duration time);

// `code` may block. Once it has returned, other code can be started.
void StartMachine(std::function<void()> code);

// Without a running machine, only the timers run.
void RunFor(Duration time);

// False when the time is up, or the machine has stopped, before the condition holds.
bool RunUntil(const std::function<bool()>& condition, Duration limit = 30s);

// The state that the machine is in afterwards.
MachineState RunUntilStopped(Duration limit = 30s);

MachineState StateOfMachine();
std::optional<efi::ResetType> LastReset();

// Whether the caller is the machine's code, as against the test's.
bool IsMachine();

// A process that the machine's code has forked lacks the test. `code` takes its place when the turn
// is over, as if RunFor had returned, and must end the process.
void ReplaceTest(std::function<void()> code);

// Called by the machine's code, which never continues.
[[noreturn]] void StopMachine(MachineState why);

}  // namespace qorv::test
