#pragma once

#include <string_view>

#include "platform/efi/types.h"
#include "platform/status.h"

namespace qorv::board {

// Puts Text Input, Text Input Ex and KeyCodeInput on the handle, all reading the stock firmware's
// keyboards, and makes it the system's console input.
Status InstallKeyInput(efi::Handle console);

// Makes the character the next key that is read.
void InjectKey(char16_t character);

// Locks all three and their key notifications, or unlocks them. AccessDenied for another password
// than the one that locked.
Status ToggleKeyInputLock(std::u16string_view password);
bool IsKeyInputLocked();

}  // namespace qorv::board
