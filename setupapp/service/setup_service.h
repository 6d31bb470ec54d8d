#pragma once

namespace qorv {

// Installs SetupServiceProtocol for the rest of the boot and signals SetupServiceReadyGroup; a
// later call only signals. An element of HOOK_SETUP_START.
void InstallSetupServiceProtocol();

}  // namespace qorv
