#pragma once

namespace qorv {

// Whether InstallDateTimeHandlers has run. From then on date and numeric controls draw nothing,
// numeric controls take no keys, digits typed into a date are not applied, and a click anywhere on
// the row of a date or time counts as Enter.
extern bool gDateTimeHandlersInstalled;

// An element of HOOK_PREPARE_SETUP_PAGES. It holds for the rest of the driver's life.
void InstallDateTimeHandlers();

}  // namespace qorv
