#pragma once

#include "forms/parser/form_sets.h"
#include "platform/status.h"

namespace qorv {

// Adds the pages, controls and variables of the entry's package to the tables and marks the entry
// Bound. Aborted means that the form set is none of setup's lists: it is of a foreign class and has
// no pages, or it is the driver-health form set, whose pages stay.
Status ParseFormSet(FormSetEntry& entry);

}  // namespace qorv
