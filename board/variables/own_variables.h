#pragma once

#include "platform/guid.h"
#include "platform/status.h"

namespace qorv::board {

inline constexpr Guid kBoardVendor = "B0A4D17C-62E9-4F35-9C08-7E51D3A6F2B4"_guid;

// The stock firmware locks some global variables and resets others at every start. Until the
// operating system takes over, the board keeps those under its own GUID, unseen by their users.
// The operating system is handed the time-out and the language. The board offers the nine
// languages that setup speaks.
Status InstallOwnVariables();

}  // namespace qorv::board
