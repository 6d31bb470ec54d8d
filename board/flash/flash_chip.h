#pragma once

#include "platform/bytes.h"
#include "platform/efi/types.h"

namespace qorv::board {

// The board's flash chip, as its flash drivers reach it.
struct FlashChipProtocol {
  static constexpr Guid kGuid = "6A1F83D2-4C97-4E05-B3A8-D27E90C5F146"_guid;

  const char* BoardModel;
  uint32_t BlockSize;
  uint32_t BlockCount;  // 0 when the machine has no chip
  void(EFIAPI* ReadBlock)(uint32_t block, uint8_t* bytes);
  // Erases and programs. Only reading the block back tells whether that worked.
  void(EFIAPI* WriteBlock)(uint32_t block, const uint8_t* bytes);
};

// The emulated chip is a PCI device whose memory is a file of the host. With the switch
// `weak-flash-block=N`, the first write of that block in each boot does not hold.
Status InstallFlashChip();

}  // namespace qorv::board
