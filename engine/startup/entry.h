#pragma once

#include "platform/efi/system_table.h"
#include "platform/status.h"

namespace qorv {

extern efi::Handle gImageHandle;
// Carries the PostManagerProtocol, the form browser and the PostScreenInfoProtocol.
extern efi::Handle gSetupEngineHandle;

// Makes the engine resident. A failure leaves nothing installed, so the image can be unloaded.
Status EngineEntryPoint(efi::Handle image, efi::SystemTable* systemTable);

}  // namespace qorv
