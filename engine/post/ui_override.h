#pragma once

#include "platform/protocols/post_ui_override.h"

namespace qorv {

// Null when no module overrides the engine's popups. Otherwise the override has just been told
// where the engine's state lies, and is ready to be called.
PostUiOverrideProtocol* LocatePostUiOverride();

}  // namespace qorv
