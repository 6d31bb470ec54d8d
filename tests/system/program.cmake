target_link_options(system_tests PRIVATE
  -Wl,--wrap=malloc,--wrap=calloc,--wrap=realloc,--wrap=abort,--wrap=_ZnwmRKSt9nothrow_t
  -Wl,--wrap=_ZnamRKSt9nothrow_t,--wrap=_Znwm,--wrap=_Znam)

# A firmware file for the workbench's small chip. The flash driver in it is a host image.
set(driver ${CMAKE_BINARY_DIR}/workbench/flash_driver.efi)
set(capsule ${CMAKE_BINARY_DIR}/workbench/update.cap)
string(REPEAT " " 64 room_for_label)
file(CONFIGURE OUTPUT ${driver} CONTENT "MZ host image: flash driver\n@QORV FIRMWARE LABEL@${room_for_label}")
run_generator(make_bios_image.py OUTPUT ${capsule} DEPENDS ${driver}
  ARGS --driver ${driver} --size 65536 --output ${capsule})
target_sources(system_tests PRIVATE ${capsule})
