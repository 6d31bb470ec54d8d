#pragma once

#include <cstdint>

#include "platform/protocols/hardware_monitor.h"

namespace qorv {

// Hands the fan settings to the board's fan controller.
void LoadHardwareMonitorTables();

// Moves a user curve's temperatures into the controller's range and into rising order.
void FillFanCurvePoints(FanDutyCurve::Points& temperatures);

// Whether the tuning question with this prompt has live readings beside it, and of which level.
bool CheckRowIndicator(uint16_t prompt, uint8_t& level);

}  // namespace qorv
