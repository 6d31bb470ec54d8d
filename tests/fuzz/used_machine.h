#pragma once

namespace qorv::test {

// Gives the machine drives, a legacy BIOS and load options of every kind, none of which starts.
// Once in a process, before the driver.
void FurnishUsedMachine();

}  // namespace qorv::test
