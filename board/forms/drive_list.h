#pragma once

#include <cstdint>

#include "platform/status.h"

namespace qorv::board {

// The storage page's list of drives. The setup calls with a number beyond any list before it builds
// the rows, and with a row's number before it opens the page of details.
Status OnDriveListEntry(uint16_t entry);

}  // namespace qorv::board
