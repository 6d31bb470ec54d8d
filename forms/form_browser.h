// The engine's form-browser protocol.
#pragma once

#include "platform/efi/form_browser.h"

namespace qorv {

extern efi::FormBrowser2Protocol SetupFormBrowser2;

// Removes the platform's form browser, so that every driver finds ours.
void UninstallOtherFormBrowser2();

}  // namespace qorv
