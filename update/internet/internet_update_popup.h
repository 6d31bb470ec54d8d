#pragma once

namespace qorv {

// Over the flash page: leads from the choice of a connection to the download of a newer image.
void OpenInternetUpdatePopup();

}  // namespace qorv
