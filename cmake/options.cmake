# Compiler options for everything that is built, our own code and the libraries alike.

set(QORV_TARGET firmware CACHE STRING "firmware, host, bench or fuzz")
set(QORV_PYTHON /usr/bin/python3 CACHE FILEPATH "The Python that has Debian's modules")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(
  -fno-math-errno -ffunction-sections -fdata-sections -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=
  "$<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions;-fno-rtti;-fno-threadsafe-statics>")

if(QORV_TARGET MATCHES "host|fuzz")
  set(QORV_SANITIZE ON)
  add_compile_options(-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined
                      -fno-sanitize-recover=all)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
else()
  # Left to itself, the compiler copies byte by byte when it optimises for size.
  add_compile_options(-Os -mstringop-strategy=libcall)
endif()

if(QORV_TARGET STREQUAL firmware)
  # Interrupts use the stack below the stack pointer, and no thread block exists.
  add_compile_options(-fpie -mno-red-zone -fno-stack-protector -fcf-protection=none
                      -fno-asynchronous-unwind-tables -U_FORTIFY_SOURCE -fvisibility=hidden)
  add_compile_definitions(NDEBUG)
else()
  add_link_options(-fuse-ld=lld -Wl,--gc-sections)
endif()

if(QORV_TARGET STREQUAL fuzz)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# For our own code only.
set(QORV_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  # g++ 12 raises these falsely inside the standard library.
  list(APPEND QORV_WARNINGS -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread
       -Wno-array-bounds -Wno-maybe-uninitialized)
endif()
