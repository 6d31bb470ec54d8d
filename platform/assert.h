#pragma once

namespace qorv {

// Reports the reason and stops the machine.
[[noreturn]] void Panic(const char* reason, const char* file, int line);

}  // namespace qorv

// For a caller's mistake, in every build. Bad data gets a Status instead.
#define QORV_ASSERT(condition) \
  ((condition) ? void() : ::qorv::Panic(#condition, __FILE_NAME__, __LINE__))
