#pragma once

#include <span>
#include <vector>

#include "platform/guid.h"

namespace qorv {

struct BootFlowGuidEntry {
  // The entries behind a marker belong to its boot flow.
  static constexpr Guid kMarker = "9204ECBE-A665-49D3-86DE-081299E223EF"_guid;

  Guid FormSet;
  uint16_t BootFlow;
};

// The form sets that a board singles out for a boot flow. The reference board has none.
extern std::span<const BootFlowGuidEntry> BootFlowGuidList;
// Those of the present boot flow, for the text front end.
extern std::vector<Guid> gBootFlowFormSets;

// Decides which pages are tabs and which are reached through links only.
// The default and the first element of HOOK_PREPARE_SETUP_PAGES.
void PrepareSetupPages();

}  // namespace qorv
