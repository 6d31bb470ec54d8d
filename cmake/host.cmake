# The driver and the board inside a Linux process: tests, benchmarks and fuzzers.

find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

add_module(host_firmware FOLDERS tests/firmware tests/support tests/probes board/programs
           EXCEPT "_test\\.cpp$|test_main")
target_link_libraries(host_firmware PUBLIC setup board GTest::gtest GTest::gmock Threads::Threads)
target_compile_definitions(host_firmware PRIVATE
  QORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QORV_BUILD_DIR="${CMAKE_BINARY_DIR}")

function(add_host_program name)
  add_executable(${name} ${ARGN})
  use_project_settings(${name})
  target_link_libraries(${name} PRIVATE host_firmware)
  add_dependencies(${name} resources)
endfunction()

if(QORV_TARGET STREQUAL host)
  # Each folder of tests/ that has *_test.cpp files is one program.
  enable_testing()
  include(GoogleTest)
  list_folders(test_folders tests/*)
  foreach(folder ${test_folders})
    list_sources(sources FOLDERS ${folder})
    set(cases ${sources})
    list(FILTER cases INCLUDE REGEX "_test\\.cpp$")
    if(NOT cases)
      continue()
    endif()
    cmake_path(GET folder FILENAME name)
    if(name MATCHES "^(firmware|support)$")
      set(sources ${cases})
    endif()
    add_host_program(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE test_main)
    # The cases compile several times faster without the optimiser.
    target_compile_options(${name}_tests PRIVATE -O0)
    set(program ${name}_tests)
    include(${folder}/program.cmake OPTIONAL)  # Whatever else this one program needs.
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         NO_PRETTY_VALUES PROPERTIES TIMEOUT 600)
  endforeach()
  add_library(test_main OBJECT tests/support/test_main.cpp)
  use_project_settings(test_main)
elseif(QORV_TARGET STREQUAL bench)
  # Each *_bench.cpp is one program, which ends with a `name value` line for each of its figures.
  find_package(benchmark REQUIRED)
  file(GLOB benchmarks CONFIGURE_DEPENDS tests/bench/*_bench.cpp)
  list_sources(shared FOLDERS tests/bench EXCEPT "_bench\\.cpp$")
  foreach(source ${benchmarks})
    cmake_path(GET source STEM name)
    add_host_program(${name} ${source} ${shared})
    target_link_libraries(${name} PRIVATE benchmark::benchmark)
  endforeach()
elseif(QORV_TARGET STREQUAL fuzz)
  list_sources(sources FOLDERS tests/fuzz EXCEPT "_test\\.cpp$")
  add_host_program(fuzzer ${sources})
  set(program fuzzer)
  include(tests/fuzz/program.cmake)
  target_link_options(fuzzer PRIVATE -fsanitize=fuzzer)
  # No input is a better one for what it does in these.
  foreach(target fuzzer host_firmware freetype musl)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endforeach()
endif()
