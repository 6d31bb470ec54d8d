#pragma once

#include "platform/status.h"

namespace qorv {

// Hook elements that connect POST and booting to the platform's other modules.

// HOOK_ENGINE_INIT: sets the POST message area up and honours "OsIndications".
void InitPostGlobals();
// HOOK_DRAW_POST_LOGO: carries out the reset that the PendingResetProtocol holds.
void ResetIfPending();
// HOOK_POST_CONSOLE_READY: from now on a HaltRequestProtocol stops POST. Always false.
bool RegisterPlatformProtocolNotify();

// HOOK_BEFORE_EFI_BOOT and HOOK_AFTER_EFI_BOOT.
Status CallPlatformSetupBeforeBoot();
Status CallPlatformSetupAfterBoot();

// HOOK_BOOT_MENU_SELECTION: notes that the boot menu was used, and boots its choice.
void MarkBbsPopupCalled();

// HOOK_BEFORE_SETUP_RESET: makes unlocked drives lock again in the warm reset that follows.
void DisableSataSettingsPreservation();

}  // namespace qorv
