# The fixture answers the text fields' upcalls itself. Its definitions come first and so win over
# those of the setup application, which is linked in with the rest of the driver.
target_link_options(controls_tests PRIVATE LINKER:--allow-multiple-definition)
