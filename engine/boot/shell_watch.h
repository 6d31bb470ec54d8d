#pragma once

namespace qorv {

// A shell is a text program, unlike a loader that keeps the logo. While the watch is on, the start
// of one clears the screen and shows the cursor.
void WatchForShellStart();
void StopShellWatch();

}  // namespace qorv
