// The defaults caches: stored values, overlaid by the controls' defaults and then by the
// firmware's.
#pragma once

#include "engine/variables/setup_records.h"
#include "engine/variables/variable_cache.h"
#include "platform/nvar_store.h"

namespace qorv {

// The language variable as it was stored when LoadSetupDefaults ran. A discard goes back to it.
extern Buffer gLanguageAtSetupStart;

// Builds both defaults caches, with the default boot, driver and legacy device orders.
Status LoadSetupDefaults();
Status LoadDefaultsCaches();

// Lays the store's value for one variable, when it has one, over `entry`.
void ApplyDefaultStoreVariable(VariableId variable, const NvarStore& store,
                               VariableCacheEntry& entry);

// The default legacy groups in the order of the stored ones; false when they do not correspond.
Buffer GetLegacyDevOrderDefault(ByteSpan defaults);

// Enters the defaults of a page that appeared while setup runs. Variables with an index above
// `knownVariables` start at their standard default.
void ApplyPageDefaultsToCaches(const SetupPageRecord& page, uint32_t knownVariables);

// Parses the forms and loads every cache without showing anything, and stores a password store of
// full size when there is none.
Status PrepareSetupSession();

}  // namespace qorv
