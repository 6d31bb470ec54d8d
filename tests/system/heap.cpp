// Makes the heap of the machine's code fail as the pool does, on which it is built in firmware.
// The linker routes the calls here: see program.cmake.
//
// Plain `new` fails only with gAnyAllocationFault. As in firmware, its failure halts the machine on
// the spot, as a power cut does.

#include <cstdio>
#include <new>

#include "platform/assert.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/hardware.h"
#include "tests/firmware/machine.h"

namespace qorv::test {
namespace {

bool HeapFails() { return IsMachine() && AllocationStrikes(); }

// What the firmware's own `new` does when memory runs out.
void HaltIfNewFails() {
  // What a sweep's observer allocates is not the machine's.
  static bool counting = false;
  if (counting || !IsMachine()) return;
  counting = true;
  const bool fails = gAnyAllocationFault.Strikes();
  counting = false;
  if (fails) Panic("out of memory", __FILE_NAME__, __LINE__);
}

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming): the linker's names
extern "C" {

void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
void* __real__Znwm(size_t size);
void* __real__Znam(size_t size);

void* __wrap__Znwm(size_t size) {
  HaltIfNewFails();
  return __real__Znwm(size);
}

void* __wrap__Znam(size_t size) {
  HaltIfNewFails();
  return __real__Znam(size);
}

void* __wrap_malloc(size_t size) { return HeapFails() ? nullptr : __real_malloc(size); }

void* __wrap_calloc(size_t count, size_t size) {
  return HeapFails() ? nullptr : __real_calloc(count, size);
}

void* __wrap_realloc(void* block, size_t size) {
  return HeapFails() ? nullptr : __real_realloc(block, size);
}

void* __wrap__ZnwmRKSt9nothrow_t(size_t size, const std::nothrow_t&) {
  return HeapFails() ? nullptr : operator new(size);
}

void* __wrap__ZnamRKSt9nothrow_t(size_t size, const std::nothrow_t&) {
  return HeapFails() ? nullptr : operator new[](size);
}

// To halt for want of memory is a clean stop. Any other panic is a defect.
void __wrap_abort() {
  const std::string& log = DebugLog();
  const size_t failures = gAllocationFault.Failures() + gAnyAllocationFault.Failures();
  if (failures != 0 && log.find("out of memory", log.rfind("PANIC")) != log.npos)
    StopMachine(MachineState::Halted);
  if (const size_t panic = log.rfind("PANIC"); panic != log.npos) std::fputs(&log[panic], stderr);
  __builtin_trap();
}
}
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)

}  // namespace qorv::test
