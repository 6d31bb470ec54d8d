#pragma once

#include "platform/variable.h"

namespace qorv {

inline constexpr uint16_t kPostCodePort = 0x80;

// POST acts on what is stored, whatever the variable cache holds.

// 0 when the variable cannot be read or is too short.
uint8_t StoredByte(const Variable& variable, size_t offset);
uint8_t StoredSetupByte(size_t offset);
Status StoreSetupByte(size_t offset, uint8_t value);

}  // namespace qorv
