#pragma once

#include "platform/efi/types.h"

namespace qorv {

// The driver's entry point.
extern "C" Status SetupMain(efi::Handle image);

}  // namespace qorv
