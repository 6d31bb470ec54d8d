// The linker routes every reading of the two build settings here: see program.cmake.

#include "tests/net/built_version.h"

#include <utility>

// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming): the linker's names
extern "C" {
extern const std::string_view __real__ZN4qorv17BiosBuildVersion1E;
extern const std::string_view __real__ZN4qorv17BiosBuildVersion2E;
std::string_view __wrap__ZN4qorv17BiosBuildVersion1E = __real__ZN4qorv17BiosBuildVersion1E;
std::string_view __wrap__ZN4qorv17BiosBuildVersion2E = __real__ZN4qorv17BiosBuildVersion2E;
}

namespace qorv::test {

BuiltVersion::BuiltVersion(std::string_view first, std::string_view second)
    : first_(std::exchange(__wrap__ZN4qorv17BiosBuildVersion1E, first)),
      second_(std::exchange(__wrap__ZN4qorv17BiosBuildVersion2E, second)) {}

BuiltVersion::~BuiltVersion() {
  __wrap__ZN4qorv17BiosBuildVersion1E = first_;
  __wrap__ZN4qorv17BiosBuildVersion2E = second_;
}

}  // namespace qorv::test
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)
