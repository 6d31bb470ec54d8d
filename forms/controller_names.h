#pragma once

#include <optional>
#include <string>

#include "platform/efi/types.h"

namespace qorv {

// The English name that a managing driver gives the controller or, when `child` is not null, that
// child of it. `childFound` is set when `child` is a child of the controller, named or not.
std::optional<std::u16string> GetControllerName(efi::Handle controller, efi::Handle child,
                                                bool* childFound = nullptr);

}  // namespace qorv
