# The libraries, compiled from Debian's source packages: its binaries use the red zone and a stack
# canary, and firmware has neither. The target `third_party` brings all of them.

# debian_package(<variable> <source|binary> <name>): the folder of the unpacked package.
function(debian_package variable kind name)
  execute_process(COMMAND ${QORV_PYTHON} ${PROJECT_SOURCE_DIR}/tools/debian.py ${kind} ${name}
                  OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} ${folder} PARENT_SCOPE)
endfunction()

add_library(third_party INTERFACE)
set(QORV_CONFIGURED ${CMAKE_BINARY_DIR}/third_party)

# add_third_party(<name> <folder> <file without .c>...)
function(add_third_party name folder)
  list(TRANSFORM ARGN REPLACE "^[^.]+$" "\\0.c" OUTPUT_VARIABLE sources)
  list(TRANSFORM sources PREPEND ${folder}/)
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${sources})
  target_compile_options(${name} PRIVATE -O2 -w -fno-sanitize=undefined)
  target_link_libraries(third_party INTERFACE ${name})
endfunction()

# without_options(<header> <copy> <regex>): copies a configuration header, less some definitions.
function(without_options header copy options)
  file(READ ${header} text)
  string(REGEX REPLACE "\n#define (${options})[^\n]*" "" text "${text}")
  file(WRITE ${copy}.new "${text}")
  configure_file(${copy}.new ${copy} COPYONLY)
endfunction()

debian_package(ZLIB_SOURCE source zlib)
add_third_party(zlib ${ZLIB_SOURCE} adler32 crc32 inflate inffast inftrees zutil)
target_include_directories(zlib SYSTEM PUBLIC ${ZLIB_SOURCE})

debian_package(PNG_SOURCE source libpng1.6)
without_options(${PNG_SOURCE}/scripts/pnglibconf.h.prebuilt ${QORV_CONFIGURED}/png/pnglibconf.h
  "PNG_(STDIO|CONSOLE_IO|WRITE|SIMPLIFIED|FLOATING|CONVERT_tIME|PROGRESSIVE_READ|SAVE_INT_32)")
add_third_party(png ${PNG_SOURCE}
  png pngerror pngget pngmem pngread pngrio pngrtran pngrutil pngset pngtrans)
target_include_directories(png SYSTEM PUBLIC ${QORV_CONFIGURED}/png ${PNG_SOURCE})
target_link_libraries(png PUBLIC zlib)

debian_package(FREETYPE_SOURCE source freetype)
string(JOIN "|" freetype_unused
  "FT_CONFIG_OPTION_(ENVIRONMENT|SUBPIXEL|USE_|POSTSCRIPT|ADOBE|MAC|GUESSING|INCREMENTAL|SVG)"
  "TT_CONFIG_OPTION_" "TT_CONFIG_CMAP_FORMAT_[^4]")
without_options(${FREETYPE_SOURCE}/include/freetype/config/ftoption.h
  ${QORV_CONFIGURED}/freetype/freetype/config/ftoption.h "${freetype_unused}")
configure_file(cmake/freetype/ftmodule.h ${QORV_CONFIGURED}/freetype/freetype/config/ COPYONLY)
add_third_party(freetype ${FREETYPE_SOURCE}/src
  base/ftbase base/ftinit base/ftsystem base/ftdebug base/ftbitmap truetype/truetype sfnt/sfnt
  smooth/smooth)
target_include_directories(freetype SYSTEM PUBLIC
  ${QORV_CONFIGURED}/freetype ${FREETYPE_SOURCE}/include)
target_compile_definitions(freetype PRIVATE FT2_BUILD_LIBRARY FT_CONFIG_OPTION_DISABLE_STREAM_SUPPORT)

debian_package(XZ_SOURCE source xz-utils)
set(lzma ${XZ_SOURCE}/src/liblzma)
add_third_party(lzma ${lzma} common/common common/alone_decoder lz/lz_decoder lzma/lzma_decoder)
target_include_directories(lzma SYSTEM PUBLIC ${lzma}/api)
target_include_directories(lzma PRIVATE ${XZ_SOURCE}/src/common ${lzma}/common ${lzma}/check
  ${lzma}/lz ${lzma}/lzma ${lzma}/rangecoder)
target_compile_definitions(lzma PRIVATE HAVE_STDINT_H HAVE_INTTYPES_H HAVE_STDBOOL_H HAVE_STRING_H
  HAVE_LIMITS_H SIZEOF_SIZE_T=8 HAVE_DECODER_LZMA1)

debian_package(BEARSSL_SOURCE source bearssl)
file(GLOB bearssl_files RELATIVE ${BEARSSL_SOURCE}/src
  ${BEARSSL_SOURCE}/src/int/i31_*.c ${BEARSSL_SOURCE}/src/codec/*32be.c)
add_third_party(bearssl ${BEARSSL_SOURCE}/src ${bearssl_files} codec/ccopy int/i32_div32
  hash/sha2small rsa/rsa_i31_pub rsa/rsa_i31_pkcs1_vrfy rsa/rsa_pkcs1_sig_unpad)
target_include_directories(bearssl SYSTEM PUBLIC ${BEARSSL_SOURCE}/inc)
target_include_directories(bearssl PRIVATE ${BEARSSL_SOURCE}/src)

# The host takes its mathematics from musl too, so that both builds draw the same pixels.
debian_package(MUSL_SOURCE source musl)
file(GLOB musl_files RELATIVE ${MUSL_SOURCE}/src ${MUSL_SOURCE}/src/math/*.c)
list(FILTER musl_files EXCLUDE REGEX "/(fma|nearbyint|sqrtf?\\.)|gamma|[^i]l\\.c")
list(APPEND musl_files math/x86_64/sqrt math/x86_64/sqrtf)
if(QORV_TARGET STREQUAL firmware)
  foreach(name memchr memrchr strcat strchr strchrnul strcmp strcpy stpcpy strlen strncmp strncpy
               stpncpy strrchr strstr)
    list(APPEND musl_files string/${name})
  endforeach()
  list(APPEND musl_files stdlib/qsort stdlib/qsort_nr stdlib/abs stdlib/labs
       setjmp/x86_64/setjmp.s setjmp/x86_64/longjmp.s)
endif()
file(MAKE_DIRECTORY ${QORV_CONFIGURED}/musl/bits)
if(NOT EXISTS ${QORV_CONFIGURED}/musl/bits/alltypes.h)
  execute_process(COMMAND sed -f tools/mkalltypes.sed arch/x86_64/bits/alltypes.h.in
                          include/alltypes.h.in
                  WORKING_DIRECTORY ${MUSL_SOURCE} COMMAND_ERROR_IS_FATAL ANY
                  OUTPUT_FILE ${QORV_CONFIGURED}/musl/bits/alltypes.h)
endif()
add_third_party(musl ${MUSL_SOURCE}/src ${musl_files})
target_compile_options(musl PRIVATE -Wa,--noexecstack
  "$<$<COMPILE_LANGUAGE:C>:-std=c99;-nostdinc;-ffreestanding;-frounding-math;-fno-sanitize=all>")
target_compile_definitions(musl PRIVATE _XOPEN_SOURCE=700)
target_include_directories(musl PRIVATE ${QORV_CONFIGURED}/musl ${MUSL_SOURCE}/arch/x86_64
  ${MUSL_SOURCE}/arch/generic ${MUSL_SOURCE}/src/include ${MUSL_SOURCE}/src/internal
  ${MUSL_SOURCE}/include)

# AGG and uthash are headers only.
find_path(AGG_HEADERS agg_basics.h PATH_SUFFIXES agg2 REQUIRED)
find_path(UTHASH_HEADERS uthash.h REQUIRED)
target_include_directories(third_party SYSTEM INTERFACE ${AGG_HEADERS})
