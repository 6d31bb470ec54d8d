#pragma once

namespace qorv {

// Asks, over the flash page, whether to update from a drive or from the internet.
void OpenUpdateMethodPopup();

}  // namespace qorv
