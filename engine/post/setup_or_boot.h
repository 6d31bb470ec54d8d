#pragma once

#include "platform/status.h"

namespace qorv {

// Runs setup when it has been asked for and the user may enter. Its status, else Success.
Status RunRequestedSetup();

// Alternates between setup and the boot options for ever, unless this is a fast boot: that ends
// after its first attempt, with the attempt's status.
Status RunSetupOrBootLoop();

}  // namespace qorv
