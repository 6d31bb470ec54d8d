// The user's own defaults: a snapshot of the setup variables, itself kept in one of them.
#pragma once

#include "platform/status.h"

namespace qorv {

// Stores a snapshot of the cache. On failure the earlier snapshot stays.
Status SaveUserDefaults();

// Copies the snapshot into the cache and asks for a reset; the system passwords stay as they are.
// Without a snapshot nothing happens.
void RestoreUserDefaults();

}  // namespace qorv
