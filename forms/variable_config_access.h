#pragma once

#include "platform/efi/hii_config_access.h"

namespace qorv {

// Configuration access for a form set whose storage is a plain firmware variable, the one that each
// request names by GUID and NAME. It has no callback. It stands ready; the driver does not install
// it.
extern const efi::HiiConfigAccessProtocol VariableConfigAccess;

}  // namespace qorv
