#pragma once

#include "platform/protocols/setup_service.h"

namespace qorv {

// Runs the overclocking-profile page until the user leaves it. False, and nothing is shown, when
// there is no USB volume.
bool RunOcProfilePage(ProfileLoader loader);

}  // namespace qorv
