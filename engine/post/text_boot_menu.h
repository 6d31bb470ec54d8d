#pragma once

#include "platform/status.h"

namespace qorv {

// The element of HOOK_SHOW_BOOT_MENU: offers the boot-menu items and "Enter Setup" in the
// PostManagerProtocol's menu. The choice goes to gBootMenuSelection or gEnterSetupRequest.
Status ShowBootMenuFromPostManager();

}  // namespace qorv
