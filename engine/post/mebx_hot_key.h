#pragma once

#include "platform/protocols/platform_info.h"

namespace qorv {

// Ctrl+P during POST asks for the management engine's own setup, MEBX.

// HOOK_POST_CONSOLE_READY; always false.
bool RegisterMebxHotKey();
// HOOK_BEFORE_ENTER_SETUP.
void UnregisterMebxHotKey();

// The block's MEBX entry; null when none lies wholly inside it.
MebxInfoEntry* FindPlatformInfoEntry(PlatformInfoProtocol& block);

}  // namespace qorv
