// What the setup application needs of the firmware update, which defines it.
#pragma once

namespace qorv {

// Shows the flash tool as the current page.
void EnterLumoFlash();

}  // namespace qorv
