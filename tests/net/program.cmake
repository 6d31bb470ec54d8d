# The running firmware's version, a build setting, is one that the tests can change.
target_link_options(net_tests PRIVATE
  -Wl,--wrap=_ZN4qorv17BiosBuildVersion1E,--wrap=_ZN4qorv17BiosBuildVersion2E)
