// Starting another program from setup, and coming back when it fails or ends.
#pragma once

#include <functional>
#include <string_view>

#include "platform/status.h"

namespace qorv {

// False when the boot flow keeps the user in setup.
bool MayLaunch();

// Runs `start` with the pointer stopped, then brings the display back and the current page up to
// date. Every launch goes through here: AccessDenied, and nothing happens, unless MayLaunch.
Status LaunchFromSetup(const std::function<Status()>& start);

// A `start` for the built-in shell or, failing that, the file on any file system.
Status StartShellOr(std::u16string_view filePath);

}  // namespace qorv
