#pragma once

namespace qorv::board {

// Listens to status codes and writes them, and all debug text, to the machine's debug port.
void InstallDebugLog();

}  // namespace qorv::board
