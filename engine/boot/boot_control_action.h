#pragma once

#include "engine/variables/setup_records.h"

namespace qorv {

// The text front end's action for a control that stands for a generated item: a boot override, a
// tool, an exit action, a legacy group, a drive or a driver. True when it took place or ends setup.
bool HandleBootControlAction(const SetupControlRecord& control);

}  // namespace qorv
