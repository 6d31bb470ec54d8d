#pragma once

#include <cstdint>

namespace qorv {

// Hands the fan settings to the board's fan controller.
void LoadHardwareMonitorTables();

// Whether the tuning question with this prompt has live readings beside it, and of which level.
bool CheckRowIndicator(uint16_t prompt, uint8_t& level);

}  // namespace qorv
