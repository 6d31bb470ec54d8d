#pragma once

#include "engine/upcalls.h"
#include "platform/protocols/key_code_input.h"

namespace qorv {

// Runs the key's handler. False when it is no hot key.
bool DispatchSetupHotKey(const SetupKeyRecord& key);

// The one hot key that also works in dialogs.
bool IsScreenCaptureKey(const SetupKeyRecord& key);

}  // namespace qorv
