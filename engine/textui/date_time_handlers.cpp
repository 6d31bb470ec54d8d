#include "engine/textui/date_time_handlers.h"

namespace qorv {

bool gDateTimeHandlersInstalled = false;

void InstallDateTimeHandlers() { gDateTimeHandlersInstalled = true; }

}  // namespace qorv
