// "BootOrder" and "DriverOrder", as stored and as edited in the variable cache.
#pragma once

#include <vector>

#include "engine/variables/variable_id.h"
#include "platform/bytes.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

inline constexpr Guid NOTIFY_BOOT_ORDER_CHANGED = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;

std::vector<uint16_t> StoredBootOrder();

// Store the order in its canonical form: active options as they were ordered, new active ones,
// inactive ones, and last the hidden ones. The counts that the setup pages use are published.
void RebuildBootOrder();
void RebuildDriverOrder();

// Makes `order` the cached boot or driver order, less the options that do not exist. Those that it
// lacks are switched off.
void ReplaceCachedOrder(VariableId variable, ByteSpan order);

// Stores `order` as it is, and makes it the cached one, so that the next save keeps it.
Status StoreBootOrder(std::span<const uint16_t> order);

// Store the cached order and make the options that it names the active ones.
Status SaveBootOrder();
Status SaveDriverOrder();

}  // namespace qorv
