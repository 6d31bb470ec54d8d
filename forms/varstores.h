// Variables that a driver keeps, read and written with configuration strings.
#pragma once

#include <string>

#include "engine/variables/setup_records.h"
#include "platform/pool.h"
#include "platform/status.h"

namespace qorv {

// On success `value` has exactly `width` bytes.
Status ExtractVarstoreBlock(const SetupVariableRecord& variable, Buffer& value, uint32_t offset,
                            uint32_t width);

// Writes the variable from its start.
Status RouteVarstoreBlock(const SetupVariableRecord& variable, ByteSpan value);

// Sends a whole configuration string to the driver that it names.
Status RouteConfiguration(const std::u16string& configuration);

}  // namespace qorv
