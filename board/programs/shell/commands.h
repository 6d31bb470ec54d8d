#pragma once

#include <string_view>

#include "platform/efi/types.h"

namespace qorv::board {

enum class ShellState { Running, Finished };

// Carries out one line. Programs are started as children of `shell`.
ShellState RunCommandLine(efi::Handle shell, std::u16string_view line);

}  // namespace qorv::board
