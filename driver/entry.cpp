#include "driver/entry.h"

#include "engine/startup/entry.h"
#include "platform/services.h"

namespace qorv {

Status SetupMain(efi::Handle image) { return EngineEntryPoint(image, gSystemTable); }

}  // namespace qorv
