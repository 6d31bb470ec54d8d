#pragma once

#include "engine/security/passwords.h"

namespace qorv {

// Asks for a system password until one matches or the attempts are used up, which gives None.
AccessLevel CheckPasswordAtPost(uint32_t& attempts);

// These do not return after three wrong passwords. True: a prompt was drawn.
bool CheckUserPasswordAtPost();
// The same, unless the platform's policy skips the check.
bool CheckPostPasswordIfEnabled();
// Asks for the administrator password, unless a password was accepted at POST.
void CheckSetupPassword();

}  // namespace qorv
