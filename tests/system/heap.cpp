// Makes the heap of the machine's code fail as the pool does, on which it is built in firmware.
// The linker routes the calls here: see program.cmake.
//
// Plain `new` is left out. Its failure halts the machine on the spot, as a power cut does.

#include <cstdio>
#include <new>

#include "tests/firmware/faults.h"
#include "tests/firmware/hardware.h"
#include "tests/firmware/machine.h"

namespace qorv::test {
namespace {

bool HeapFails() { return IsMachine() && gAllocationFault.Strikes(); }

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming): the linker's names
extern "C" {

void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);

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
  if (gAllocationFault.Failures() != 0 && log.find("out of memory", log.rfind("PANIC")) != log.npos)
    StopMachine(MachineState::Halted);
  if (const size_t panic = log.rfind("PANIC"); panic != log.npos) std::fputs(&log[panic], stderr);
  __builtin_trap();
}
}
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)

}  // namespace qorv::test
