# Everything that the generators in tools/ make, written to <build>/generated.
#
#   generated_headers   what the sources include
#   resources           the headers and all generated data

set(QORV_PYTHON /usr/bin/python3 CACHE FILEPATH "The Python that has fontTools and polib")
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

set(QORV_FORMS ${PROJECT_SOURCE_DIR}/board/forms)
run_generator(make_layout.py
  OUTPUT ${QORV_GENERATED}/setup_layout.h
  DEPENDS ${QORV_FORMS}/variables.forms
  ARGS ${QORV_FORMS}/variables.forms --header ${QORV_GENERATED}/setup_layout.h)

add_custom_target(generated_headers
  DEPENDS ${QORV_GENERATED}/string_ids.h ${QORV_GENERATED}/image_ids.h
          ${QORV_GENERATED}/setup_layout.h)
add_custom_target(resources)
add_dependencies(resources generated_headers)
