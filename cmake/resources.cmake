# Everything that the generators in tools/ make, written to <build>/generated.
#
#   generated_headers   what the sources include
#   resources           the headers and all generated data

set(QORV_GENERATED ${CMAKE_BINARY_DIR}/generated)
set(QORV_TOOLS ${PROJECT_SOURCE_DIR}/tools)
file(GLOB_RECURSE QORV_TOOL_LIBRARY CONFIGURE_DEPENDS ${QORV_TOOLS}/qorv/*.py)

# run_generator(<script> OUTPUT <file>... DEPENDS <file>... ARGS <argument>...)
function(run_generator script)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "OUTPUT;DEPENDS;ARGS")
  # Dates alone do not show that an input was removed; a list of the inputs does.
  list(GET arg_OUTPUT 0 first)
  string(MD5 key ${first})
  set(inputs ${CMAKE_BINARY_DIR}/CMakeFiles/generator_inputs/${key})
  file(CONFIGURE OUTPUT ${inputs} CONTENT "${arg_DEPENDS}")
  add_custom_command(
    OUTPUT ${arg_OUTPUT}
    COMMAND ${QORV_PYTHON} ${QORV_TOOLS}/${script} ${arg_ARGS}
    DEPENDS ${QORV_TOOLS}/${script} ${QORV_TOOL_LIBRARY} ${inputs} ${arg_DEPENDS}
    VERBATIM)
endfunction()

set(QORV_STRINGS ${PROJECT_SOURCE_DIR}/resources/strings)
file(GLOB QORV_STRING_FILES CONFIGURE_DEPENDS ${QORV_STRINGS}/*.po)
run_generator(make_strings.py
  OUTPUT ${QORV_GENERATED}/string_ids.h ${QORV_GENERATED}/setup_strings.hii
  DEPENDS ${QORV_STRING_FILES}
  ARGS ${QORV_STRINGS} --header ${QORV_GENERATED}/string_ids.h
       --package-list ${QORV_GENERATED}/setup_strings.hii)

set(QORV_ART ${PROJECT_SOURCE_DIR}/resources/art)
file(GLOB QORV_ART_FILES CONFIGURE_DEPENDS ${QORV_ART}/*.svg)
run_generator(make_image_ids.py
  OUTPUT ${QORV_GENERATED}/image_ids.h
  DEPENDS ${QORV_ART_FILES}
  ARGS ${QORV_ART} --header ${QORV_GENERATED}/image_ids.h)

set(QORV_UPDATE_KEY "" CACHE FILEPATH
    "The PEM key that downloaded firmware must be signed with; empty for the reference board's")
set(update_key ${QORV_UPDATE_KEY})
if(NOT update_key)
  execute_process(COMMAND ${QORV_PYTHON} ${QORV_TOOLS}/make_update_key.py
                  OUTPUT_VARIABLE update_key OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${update_key})
run_generator(make_update_key.py
  OUTPUT ${QORV_GENERATED}/update_key.h
  DEPENDS ${update_key}
  ARGS ${update_key} --header ${QORV_GENERATED}/update_key.h)

set(QORV_FORMS ${PROJECT_SOURCE_DIR}/board/forms)
run_generator(make_layout.py
  OUTPUT ${QORV_GENERATED}/setup_layout.h
  DEPENDS ${QORV_FORMS}/variables.forms
  ARGS ${QORV_FORMS}/variables.forms --header ${QORV_GENERATED}/setup_layout.h)

# compile_forms(OUTPUT <folder> NAMESPACE <name> DESCRIPTIONS <file>... [TRANSLATIONS <folder>])
# tools/make_forms.py lists what the output folder receives.
function(compile_forms)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;NAMESPACE;TRANSLATIONS" "DESCRIPTIONS")
  set(outputs form_ids.h forms.hii setup_data.bin std_defaults.bin mfg_defaults.bin)
  list(TRANSFORM outputs PREPEND ${arg_OUTPUT}/)
  if(arg_TRANSLATIONS)
    file(GLOB catalogs CONFIGURE_DEPENDS ${arg_TRANSLATIONS}/*.po)
    set(translations --translations ${arg_TRANSLATIONS})
  endif()
  run_generator(make_forms.py
    OUTPUT ${outputs}
    DEPENDS ${arg_DESCRIPTIONS} ${catalogs}
    ARGS ${arg_DESCRIPTIONS} --output ${arg_OUTPUT} --namespace ${arg_NAMESPACE} ${translations})
endfunction()

# The order is that of the tabs.
set(QORV_BOARD_DESCRIPTIONS variables form_set main tuning advanced monitor boot tools exit)
list(TRANSFORM QORV_BOARD_DESCRIPTIONS REPLACE "(.+)" "${QORV_FORMS}/\\1.forms")
set(QORV_BOARD_STRINGS ${PROJECT_SOURCE_DIR}/board/strings)
compile_forms(OUTPUT ${QORV_GENERATED}/board NAMESPACE qorv::board
  DESCRIPTIONS ${QORV_BOARD_DESCRIPTIONS} TRANSLATIONS ${QORV_BOARD_STRINGS})

set(QORV_FONT_RECIPES ${PROJECT_SOURCE_DIR}/resources/fonts/fonts.toml)
set(QORV_FONTS ${QORV_GENERATED}/fonts)
file(GLOB QORV_BOARD_STRING_FILES CONFIGURE_DEPENDS ${QORV_BOARD_STRINGS}/*.po)
run_generator(make_fonts.py
  OUTPUT ${QORV_FONTS}/text.ttf ${QORV_FONTS}/bold.ttf ${QORV_FONTS}/light.ttf
         ${QORV_FONTS}/notices.txt
  DEPENDS ${QORV_FONT_RECIPES} ${QORV_STRING_FILES} ${QORV_BOARD_STRING_FILES}
  ARGS ${QORV_FONT_RECIPES} --fonts text bold light --texts ${QORV_STRINGS} ${QORV_BOARD_STRINGS}
       --output ${QORV_FONTS})
run_generator(make_builtin_font.py
  OUTPUT ${QORV_GENERATED}/builtin_font.h
  DEPENDS ${QORV_FONT_RECIPES}
  ARGS ${QORV_FONT_RECIPES} --header ${QORV_GENERATED}/builtin_font.h)

run_generator(make_key_glyphs.py
  OUTPUT ${QORV_GENERATED}/key_glyphs.h
  DEPENDS ${QORV_FONT_RECIPES}
  ARGS ${QORV_FONT_RECIPES} --header ${QORV_GENERATED}/key_glyphs.h)

run_generator(make_image_set.py
  OUTPUT ${QORV_GENERATED}/images.bin
  DEPENDS ${QORV_ART_FILES}
  ARGS ${QORV_ART} --pictures ${QORV_GENERATED}/art --output ${QORV_GENERATED}/images.bin)

set(QORV_TEXT_FONT /usr/share/unifont/unifont.hex CACHE FILEPATH "The text console's bitmap font")
run_generator(make_text_glyphs.py
  OUTPUT ${QORV_GENERATED}/text_glyphs.h
  DEPENDS ${QORV_STRING_FILES} ${QORV_BOARD_STRING_FILES}
  ARGS --font ${QORV_TEXT_FONT} --output ${QORV_GENERATED}/text_glyphs.h
       ${QORV_STRING_FILES} ${QORV_BOARD_STRING_FILES})

foreach(picture logo logo_4k badge)
  set(source ${PROJECT_SOURCE_DIR}/board/art/${picture}.svg)
  run_generator(make_bitmap.py OUTPUT ${QORV_GENERATED}/board/${picture}.bmp DEPENDS ${source}
    ARGS ${source} ${QORV_GENERATED}/board/${picture}.bmp)
endforeach()

# What every volume holds beside the driver, as <GUID, or its name in volume_files.h>=<path>.
set(QORV_VOLUME_FILES
  kTextFontFile=${QORV_FONTS}/text.ttf
  kBoldFontFile=${QORV_FONTS}/bold.ttf
  kLightFontFile=${QORV_FONTS}/light.ttf
  kGuiImageFile=${QORV_GENERATED}/images.bin
  kLogoFile=${QORV_GENERATED}/board/logo.bmp
  kLogo4KFile=${QORV_GENERATED}/board/logo_4k.bmp
  kBadgeFile=${QORV_GENERATED}/board/badge.bmp
  kBoardFormsFile=${QORV_GENERATED}/board/forms.hii
  kStdDefaultsFile=${QORV_GENERATED}/board/std_defaults.bin
  kMfgDefaultsFile=${QORV_GENERATED}/board/mfg_defaults.bin)

if(QORV_TARGET STREQUAL firmware)
  list(APPEND QORV_VOLUME_FILES kShellFile=${CMAKE_BINARY_DIR}/shell.efi)
endif()

add_custom_target(generated_headers
  DEPENDS ${QORV_GENERATED}/string_ids.h ${QORV_GENERATED}/image_ids.h
          ${QORV_GENERATED}/update_key.h
          ${QORV_GENERATED}/setup_layout.h ${QORV_GENERATED}/board/form_ids.h
          ${QORV_GENERATED}/text_glyphs.h ${QORV_GENERATED}/builtin_font.h
          ${QORV_GENERATED}/key_glyphs.h)

list(TRANSFORM QORV_VOLUME_FILES REPLACE "^[^=]+=" "" OUTPUT_VARIABLE QORV_VOLUME_PATHS)
add_custom_target(volume_files DEPENDS ${QORV_VOLUME_PATHS})
add_dependencies(volume_files generated_headers)

# add_firmware_volume(OUTPUT <name>.fv [DRIVER <image target>] [NO_BLOB] [FILES <GUID>=<path>...])
# Adds the target <name>_fv. A volume without a driver is for the host firmware, and is not
# compressed. A path that ends in .efi becomes an application; any other, a raw section.
function(add_firmware_volume)
  cmake_parse_arguments(PARSE_ARGV 0 arg "NO_BLOB" "OUTPUT;DRIVER" "FILES")
  set(files ${QORV_VOLUME_FILES} ${arg_FILES})
  list(TRANSFORM files REPLACE "^[^=]+=" "" OUTPUT_VARIABLE inputs)
  set(options --notices ${QORV_FONTS}/notices.txt)
  if(arg_DRIVER)
    list(APPEND options --compress --driver ${CMAKE_BINARY_DIR}/${arg_DRIVER}.efi)
    list(APPEND inputs ${arg_DRIVER} ${CMAKE_BINARY_DIR}/${arg_DRIVER}.efi)
  endif()
  if(NOT arg_NO_BLOB)
    list(APPEND options --blob ${QORV_GENERATED}/board/setup_data.bin)
    list(APPEND inputs ${QORV_GENERATED}/board/setup_data.bin)
  endif()
  run_generator(make_volume.py
    OUTPUT ${arg_OUTPUT}
    DEPENDS ${inputs} ${PROJECT_SOURCE_DIR}/platform/volume_files.h
    ARGS ${files} --output ${arg_OUTPUT} ${options})
  cmake_path(GET arg_OUTPUT STEM name)
  add_custom_target(${name}_fv ALL DEPENDS ${arg_OUTPUT})
  add_dependencies(${name}_fv volume_files)
endfunction()

add_custom_target(resources)
if(QORV_TARGET STREQUAL firmware)
  add_firmware_volume(OUTPUT ${CMAKE_BINARY_DIR}/setup.fv DRIVER Setup)
  add_firmware_volume(OUTPUT ${CMAKE_BINARY_DIR}/setup_without_blob.fv DRIVER Setup NO_BLOB)
  add_dependencies(resources volume_files)
else()
  add_firmware_volume(OUTPUT ${QORV_GENERATED}/host.fv)
  add_dependencies(resources host_fv)
endif()
