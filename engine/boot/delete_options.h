// Deleting an option takes it out of its table and the cached order. Saving then stores it as
// inactive, and discarding brings it back.
#pragma once

#include <cstdint>

namespace qorv {

// Each confirms with a message box. Legacy options cannot be deleted.
void DeleteBootOption(uint16_t number);
void DeleteDriverOption(uint16_t number);

// Puts back the options that were deleted since the last save.
void RestoreDeletedOptions();

}  // namespace qorv
