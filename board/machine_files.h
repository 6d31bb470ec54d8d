#pragma once

#include <string>
#include <vector>

#include "platform/pool.h"

// What a real board has in its flash chip and on its jumpers, the emulated one is given as named
// files: `-fw_cfg name=opt/qorv/NAME,file=...` or `,string=...`.

namespace qorv::board {

// False when the machine has no such file.
Buffer ReadMachineFile(std::string_view name);

// The file as a text; empty when the machine has none.
std::string MachineSwitch(std::string_view name);

// The names that begin with `prefix`, in alphabetical order.
std::vector<std::string> ListMachineFiles(std::string_view prefix);

}  // namespace qorv::board
