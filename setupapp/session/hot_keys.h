#pragma once

#include <span>

#include "platform/protocols/key_code_input.h"
#include "platform/protocols/post_manager.h"

namespace qorv {

struct SetupHotKeyEntry {
  PostKey Key;
  void (*Handler)();
  bool Flag = false;  // For the text front end.
};
extern const std::span<const SetupHotKeyEntry> SetupHotKeyTable;

// Runs the key's handler. False when it is no hot key.
bool DispatchSetupHotKey(const SetupKeyRecord& key);

// The one hot key that also works in dialogs.
bool IsScreenCaptureKey(const SetupKeyRecord& key);

}  // namespace qorv
