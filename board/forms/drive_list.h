#pragma once

#include <cstdint>

#include "platform/status.h"

namespace qorv::board {

// The storage page's list of drives. In place of a question id, the setup sends 0xFFFE before it
// builds the rows, and a row's number before it opens the page of details. Unsupported for others.
Status OnDriveListEntry(uint16_t entry);

}  // namespace qorv::board
