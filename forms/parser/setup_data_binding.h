#pragma once

#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

// Starts the run-time tables with copies of the setup data's variables and pages, each page under
// its own id. Pages whose form set is live and unchanged get its handle and pointers into its
// package, and the form set is Bound. The others stay without a handle or controls.
Status BindSetupData();

// Whether the setup data has pages of that form set, current or not.
bool IsSetupDataFormSet(const Guid& formSetGuid);

}  // namespace qorv
