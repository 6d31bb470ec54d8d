#pragma once

namespace qorv {

// Opens the popup in which the clock is set.
void OpenDateTimePopup();

}  // namespace qorv
