#pragma once

#include <string>

namespace qorv {

// How a firmware, running or in a file, is described to the user.
struct FirmwareIdentity {
  std::u16string Model;
  std::u16string Version;
  std::u16string Date;
};

}  // namespace qorv
