#pragma once

#include <memory>
#include <vector>

#include "board/drives/ata_security.h"
#include "platform/efi/block_io.h"

namespace qorv::board {

// A SATA disk with simulated ATA security.
struct SecureDrive : HddSecurityProtocol {
  efi::Handle Handle;
  uint16_t Port;
  std::array<uint16_t, 256> Identify;  // as the disk itself gives it
  DeviceData Data;
  AtaSecurity Security;
  efi::BlockIoProtocol* Blocks;
  efi::BlockIoProtocol Unguarded;  // the disk's own functions, which work while it is locked
  bool HasSecurity = true;
};

// Gives every SATA disk the HddSecurityProtocol. A locked one refuses to be read or written, and
// its partitions are gone until it is unlocked and connected again.
//
// Two switches list ports by their digits. `plain-drives` have no security feature set, and
// `frozen-drives` are frozen in every boot but one that follows a power-cycle reset.
Status InstallSecureDrives();

const std::vector<std::unique_ptr<SecureDrive>>& SecureDrives();

}  // namespace qorv::board
