#pragma once

#include "forms/parser/form_sets.h"
#include "platform/status.h"

namespace qorv {

// Adds the pages, controls and variables of the entry's package to the tables and marks the entry
// Bound and, unless it is a changed form set of the setup data, on success Counted. Aborted means
// that the form set is none of setup's lists: it is of a foreign class and has no pages, or it is
// the driver-health form set, whose pages stay. A parse that stopped short fails instead.
Status ParseFormSet(FormSetEntry& entry);

}  // namespace qorv
