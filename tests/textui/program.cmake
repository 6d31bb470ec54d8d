target_sources(textui_tests PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/boot/boot_support.cpp
  ${CMAKE_SOURCE_DIR}/tests/boot/fake_devices.cpp)
