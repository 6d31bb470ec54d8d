// What other firmware modules can watch for while setup runs.
#pragma once

#include "platform/guid.h"

namespace qorv {

inline constexpr Guid NOTIFY_CHANGES_DISCARDED = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
inline constexpr Guid NOTIFY_DEFAULTS_LOADED = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;
inline constexpr Guid NOTIFY_SAVE_VALUES_BEGIN = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;
inline constexpr Guid NOTIFY_SAVE_VALUES_END = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;

}  // namespace qorv
