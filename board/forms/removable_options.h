#pragma once

#include <cstdint>

#include "platform/status.h"

// The choices of "Delete Boot Option" and "Delete Driver Option". The forms have one for each of
// the numbers 0 to 31, shown while its bit is set in the variable BoardStatus.
namespace qorv::board {

enum class OptionKind { Boot, Driver };

// Offers the stored options that are neither hidden nor legacy ones.
void ListRemovableOptions();

// Stops offering an option, which the setup is about to delete.
Status ForgetRemovableOption(OptionKind kind, uint16_t number);

}  // namespace qorv::board
