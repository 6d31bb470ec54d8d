#pragma once

#include "platform/guid.h"

namespace qorv {

// The vendor of the records that the setup application keeps for the user.
inline constexpr Guid BoardVariableGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

}  // namespace qorv
