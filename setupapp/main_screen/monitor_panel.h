#pragma once

#include "setupapp/model/screen_record.h"

namespace qorv {

// The panel of live values at the right of the main screen. It refreshes one value at each tick.
ScreenRecord BuildHardwareMonitorPanel();

}  // namespace qorv
