#pragma once

#include "forms/front_end.h"

namespace qorv {

// Leaving a page or setup, at a click or at a driver's request. These act on gUiApplication.

// Each asks first, and sets the exit request when the user agrees.
Status ConfirmSaveAndExit();
Status ConfirmExitWithoutSaving();
// Back one page or, from a top-level page, out of setup.
Status NavigatePageHistory();

// What the form data model calls while the text-mode setup runs.
FormFrontEnd TextFormFrontEnd();

}  // namespace qorv
