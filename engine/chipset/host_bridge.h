#pragma once

namespace qorv {

enum class LegacyRegionAccess { Open, Restore };

// Opens E0000 to FFFFF for reading and writing, or puts back what was set before that.
void SetHostBridgeRegisters(LegacyRegionAccess access);

// Stops every function on PCI bus 0 from starting transfers.
void DisableBusMasterOnBus0();

}  // namespace qorv
