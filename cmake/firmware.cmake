# The UEFI images: the driver in its volume, the reference board, and the tests' probes.

list_sources(runtime_sources FOLDERS platform/runtime)
add_library(runtime OBJECT ${runtime_sources})
use_project_settings(runtime)
target_compile_options(runtime PRIVATE -O2 -fno-builtin -fno-tree-loop-distribute-patterns)

# The libraries call string routines, so those have to follow them on the linker's command line.
foreach(library freetype png zlib lzma bearssl)
  target_link_libraries(${library} PRIVATE musl)
endforeach()

set(QORV_LINKER_SCRIPT ${PROJECT_SOURCE_DIR}/platform/runtime/image.ld)

# add_efi_image(<name> ENTRY <function> [APPLICATION] [SOURCES <file>...] [LIBRARIES <name>...])
# Makes <build>/<name>.efi, whose entry is `extern "C" Status <function>(efi::Handle image)`.
function(add_efi_image name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "APPLICATION" "ENTRY" "SOURCES;LIBRARIES")
  set(format efi-bsdrv-x86_64)
  if(arg_APPLICATION)
    set(format efi-app-x86_64)
  endif()
  set(elf ${name}_elf)
  add_executable(${elf} ${arg_SOURCES})
  use_project_settings(${elf})
  set_target_properties(${elf} PROPERTIES OUTPUT_NAME ${name}.elf LINKER_LANGUAGE CXX
                        LINK_DEPENDS ${QORV_LINKER_SCRIPT})
  target_link_libraries(${elf} PRIVATE runtime ${arg_LIBRARIES} platform musl gcc)
  target_link_options(${elf} PRIVATE -nostdlib -static-pie
    LINKER:-T,${QORV_LINKER_SCRIPT},--gc-sections,-z,text,-z,norelro,--build-id=none
    LINKER:--no-warn-rwx-segments,-u,${arg_ENTRY},--defsym=ImageMain=${arg_ENTRY})
  run_generator(make_efi_image.py OUTPUT ${CMAKE_BINARY_DIR}/${name}.efi DEPENDS ${elf}
    ARGS $<TARGET_FILE:${elf}> ${CMAKE_BINARY_DIR}/${name}.efi --format ${format})
  add_custom_target(${name} ALL DEPENDS ${CMAKE_BINARY_DIR}/${name}.efi)
endfunction()

set(setup_strings ${QORV_GENERATED}/setup_strings.hii)
set_source_files_properties(driver/hii_resource.S PROPERTIES OBJECT_DEPENDS ${setup_strings}
                            COMPILE_DEFINITIONS HII_PACKAGE_LIST="${setup_strings}")
add_efi_image(Setup ENTRY SetupMain SOURCES driver/hii_resource.S LIBRARIES setup)

add_efi_image(Board ENTRY BoardMain LIBRARIES board)
run_generator(make_option_rom.py OUTPUT ${CMAKE_BINARY_DIR}/board.rom
  DEPENDS Board ${CMAKE_BINARY_DIR}/Board.efi
  ARGS ${CMAKE_BINARY_DIR}/Board.efi ${CMAKE_BINARY_DIR}/board.rom)
add_custom_target(board_rom ALL DEPENDS ${CMAKE_BINARY_DIR}/board.rom)

# One image for each folder: `demo_loader` becomes demo_loader.efi and starts at DemoLoaderMain.
# It is an application when its entry is in application.cpp, and a driver otherwise.
list_folders(image_folders board/programs/* tests/probes/*)
foreach(folder ${image_folders})
  cmake_path(GET folder FILENAME name)
  set(entry "")
  string(REPLACE _ ";" words ${name}_main)
  foreach(word ${words})
    string(SUBSTRING ${word} 0 1 initial)
    string(SUBSTRING ${word} 1 -1 rest)
    string(TOUPPER ${initial} initial)
    string(APPEND entry ${initial}${rest})
  endforeach()
  set(kind "")
  if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/application.cpp)
    set(kind APPLICATION)
  endif()
  list_sources(sources FOLDERS ${folder})
  add_efi_image(${name} ENTRY ${entry} ${kind} SOURCES ${sources})
  if(folder MATCHES ^tests/)
    target_link_libraries(${name}_elf PRIVATE setup)
  endif()
endforeach()
target_link_libraries(flash_driver_elf PRIVATE board)

# This build as a file for the flash tool.
set(update_inputs ${CMAKE_BINARY_DIR}/setup.fv ${CMAKE_BINARY_DIR}/flash_driver.efi)
run_generator(make_bios_image.py OUTPUT ${CMAKE_BINARY_DIR}/update.cap
  DEPENDS setup_fv flash_driver ${update_inputs}
  ARGS ${CMAKE_BINARY_DIR}/setup.fv --driver ${CMAKE_BINARY_DIR}/flash_driver.efi
       --output ${CMAKE_BINARY_DIR}/update.cap)
add_custom_target(update_capsule ALL DEPENDS ${CMAKE_BINARY_DIR}/update.cap)
target_sources(gallery_elf PRIVATE driver/hii_resource.S)  # For the controls' own captions.
