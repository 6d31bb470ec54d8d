#pragma once

#include "engine/security/secure_drives.h"

namespace qorv {

// Asks for the user password up to three times, then for the master password until five attempts
// are used. Esc skips ahead. A drive that stays locked is reported, and POST goes on.
void PromptIdePasswordAtBoot(IdeSecurityDevice& drive);

}  // namespace qorv
