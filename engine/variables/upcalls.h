// What the variable cache needs from the layers above it.
#pragma once

#include "engine/variables/setup_records.h"
#include "platform/bytes.h"
#include "platform/pool.h"
#include "platform/status.h"

namespace qorv {

class VariableCacheTable;

// Defined in forms/: the storage of a variable that its driver keeps.
Status ExtractVarstoreBlock(const SetupVariableRecord& variable, Buffer& value, uint32_t offset,
                            uint32_t width);
Status RouteVarstoreBlock(const SetupVariableRecord& variable, ByteSpan value);

// Defined in engine/boot/. Each gives the whole order that results when `value` is chosen for the
// place at byte `offset`; false when there is no such place or no memory.
Buffer MoveBootOrderItem(uint32_t offset, uint16_t value);
Buffer MoveDriverOrderItem(uint32_t offset, uint16_t value);
Buffer SetLegacyDevOrderValue(uint32_t offset, uint16_t value);

// Defined in engine/boot/: puts the placeholder where the three orders name something disabled.
void MarkDisabledOrderPlaces(VariableCacheTable& cache);

// Defined in engine/session/: whether setup, the boot menu or a boot is under way.
bool HasPostEnded();

}  // namespace qorv
