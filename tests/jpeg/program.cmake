find_package(JPEG REQUIRED)
target_link_libraries(jpeg_tests PRIVATE JPEG::JPEG)
