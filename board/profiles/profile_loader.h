#pragma once

#include "platform/status.h"

namespace qorv::board {

// Runs the setup's profile page with the board's loader, until the user leaves it.
Status OpenProfilePage();

}  // namespace qorv::board
