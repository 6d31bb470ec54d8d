#pragma once

namespace qorv {

// Over the flash page: asks whether the image is to come from a storage device or the internet.
void OpenUpdateMethodPopup();

}  // namespace qorv
