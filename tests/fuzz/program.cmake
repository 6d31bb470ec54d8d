# The devices of the boot manager's tests.
target_sources(${program} PRIVATE tests/boot/boot_support.cpp tests/boot/fake_devices.cpp)
