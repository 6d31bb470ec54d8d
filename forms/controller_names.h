#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/efi/boot_services.h"

namespace qorv {

struct ProtocolUse {
  Guid Protocol;
  efi::OpenProtocolEntry Entry;
};

// Who has which of the handle's protocols open.
std::vector<ProtocolUse> ListProtocolUses(efi::Handle handle);

// The English name that a managing driver gives the controller or, when `child` is not null, that
// child of it. `childFound` is set when `child` is a child of the controller, named or not.
std::optional<std::u16string> GetControllerName(efi::Handle controller, efi::Handle child,
                                                bool* childFound = nullptr);

}  // namespace qorv
