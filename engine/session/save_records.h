// Elements of HOOK_AFTER_SAVE_VALUES: records that other firmware reads after a save.
#pragma once

#include "platform/status.h"

namespace qorv {

// Mirrors a group of "Setup" fields into "Ep", or deletes it while they are switched off.
Status SyncEpVariable();

// Counts the saves in "SetUpdateCountVar".
Status IncrementSetUpdateCount();

}  // namespace qorv
