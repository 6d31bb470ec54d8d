// Hook elements that work from copies of "Setup": what it held before setup and before the reset.
#pragma once

#include "platform/efi/runtime_services.h"

namespace qorv {

// HOOK_BEFORE_ENTER_SETUP. The first copy serves the chipset's elements, the second the tuning's.
Status SaveSetupCopyBeforeSetup();
Status SaveSetupCopy2BeforeSetup();

// HOOK_AFTER_LOAD_DEFAULTS: these put back the settings that loading defaults must not change.
void RestoreSetupQuestionsAfterDefaults();
void ApplyChipsetSetupAfterDefaults();

// HOOK_BEFORE_SETUP_RESET: installs the SetupChangeResetProtocol, whose function follows.
Status CheckSetupChangedBeforeReset();
efi::ResetType EFIAPI CompareSetupCopies(efi::ResetType requested);

}  // namespace qorv
