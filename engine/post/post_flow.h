#pragma once

#include "platform/efi/types.h"
#include "platform/status.h"

namespace qorv {

// Waits for hot keys, enters setup when asked to, and boots. It returns only when a fast boot is
// given up, or from a nested call, which runs setup and gives its status.
Status EFIAPI ProcessPostAndBoot();

// Ends the outermost call early and forgets the boot-flow condition.
void EndPostHandshake();

}  // namespace qorv
