/*
 * Prints the reason and place of a fatal error, then aborts the program.
 */
#include "platform/assert.h"

#include <cstdlib>

#include "platform/status_code.h"

namespace qorv {

void Panic(const char* reason, const char* file, int line) {
  DebugPrint("PANIC %a:%d: %a\n", file, line, reason);
  std::abort();
}

}  // namespace qorv
