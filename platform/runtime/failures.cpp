// Where the compiler and the standard library would throw or abort, the machine stops.

#include <cstdlib>
#include <memory>

#include "platform/assert.h"
#include "platform/hardware.h"

extern "C" void abort() noexcept { qorv::HaltForever(); }

extern "C" void __cxa_pure_virtual() { qorv::Panic("pure virtual call", __FILE_NAME__, __LINE__); }

namespace std {  // NOLINT(cert-dcl58-cpp): the library's headers declare these and expect them

void __throw_length_error(const char* what) { qorv::Panic(what, __FILE_NAME__, __LINE__); }
void __throw_logic_error(const char* what) { __throw_length_error(what); }
void __throw_out_of_range(const char* what) { __throw_length_error(what); }
void __throw_out_of_range_fmt(const char* what, ...) { __throw_length_error(what); }
void __throw_bad_alloc() { __throw_length_error("bad allocation"); }
void __throw_bad_array_new_length() { __throw_length_error("bad array length"); }
void __throw_bad_function_call() { __throw_length_error("empty function called"); }

// The headers leave this one to the library's binary.
template class allocator<char>;

}  // namespace std
