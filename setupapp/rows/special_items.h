#pragma once

#include "engine/variables/setup_records.h"

namespace qorv {

// Does what a link stands for when it is an entry of one of the engine's lists: boots an option,
// runs an exit action, starts a file, or selects the group or drive that its target page is about.
// True when that was all, so that the link is not to be followed.
bool ActivateControlItem(SetupControlRecord& control);

}  // namespace qorv
