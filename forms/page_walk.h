// Saving, discarding and defaults for one page.
#pragma once

#include "engine/variables/setup_records.h"
#include "engine/variables/variable_cache.h"
#include "platform/status.h"

namespace qorv {

// NotFound for a page without a live form set, InvalidParameter for an id or index out of range.
Status GetPageControl(uint32_t pageId, uint32_t index, SetupControlRecord*& control);
Status GetPageControlCount(uint32_t pageId, uint32_t& count);

// These two take in every page that can be reached through links, each once. They go on after a
// failure and return the first. A submit that succeeds then reads back what storage holds.
Status SubmitPageValues(uint32_t pageId);
Status DiscardPageValues(uint32_t pageId);

enum class DefaultsKind { Standard, Manufacturing };

// Fills `cache` from storage, then with the forms' defaults for the drivers' own variables.
Status LoadIfrDefaults(VariableCacheTable& cache, DefaultsKind kind);

// Gives every question on the control's page its value in that default store.
Status ApplyDefaultStoreToPage(const SetupControlRecord& control, uint16_t storeId);

}  // namespace qorv
