#pragma once

#include "platform/status.h"

namespace qorv {

// Runs the graphical setup once.
Status EnterSetup();

// What has to happen before the first setup or boot-menu screen of a boot, the password check
// among it. Later calls do nothing.
void ProcessEnterSetupOnce();

// Fills the engine's version and build year into the title and the version line.
void UpdateVersionStrings();

// Frees the data of a setup run and returns the status given. It may be repeated.
Status TeardownSetupEngine(Status status);

}  // namespace qorv
