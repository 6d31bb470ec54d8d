/*
 * Reaches the flash chip through the memory window of a PCI device. OpenWindow finds the device
 * through the configuration ports, and the block functions then read and write physical memory at
 * the window's address. InstallFlashChip publishes the protocol even without a device, and
 * BlockCount then stays 0, so callers have to look at it before they use a block.
 */
#include "board/flash/flash_chip.h"

#include "board/machine_files.h"
#include "board/model.h"
#include "platform/byte_reader.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/hardware.h"
#include "platform/text.h"

namespace qorv::board {
namespace {

// tools/qorv/machine.py gives the device this slot and this size.
constexpr uint32_t kSlot = 0x1C;
constexpr uint32_t kBlockSize = 64 << 10;
constexpr uint32_t kBlockCount = 64;
constexpr uint64_t kEraseMicroseconds = 40'000;

constexpr uint16_t kConfigAddressPort = 0xCF8;
constexpr uint16_t kConfigDataPort = 0xCFC;
constexpr uint32_t kConfigEnable = 1U << 31;
constexpr int kSlotShift = 11;
constexpr uint32_t kIdRegister = 0x00;
constexpr uint32_t kSharedMemoryDevice = 0x1110'1AF4;
constexpr uint32_t kCommandRegister = 0x04;
constexpr uint16_t kDecodeMemory = 0x02;
constexpr uint32_t kWindowRegister = 0x18;  // 64 bits wide
constexpr uint32_t kWindowFlags = 0x0F;

uint64_t gWindow;
std::u16string gWeakBlock;

// Leaves the register selected.
uint32_t ReadConfig(uint32_t offset) {
  // Register 0x18 of this slot gives the address 0x8000E018.
  WritePort32(kConfigAddressPort, kConfigEnable | kSlot << kSlotShift | offset);
  return ReadPort32(kConfigDataPort);
}

bool OpenWindow() {
  if (ReadConfig(kIdRegister) != kSharedMemoryDevice) return false;
  // The low four bits describe the window and are no part of its address.
  gWindow = ReadConfig(kWindowRegister) & ~kWindowFlags;
  gWindow |= uint64_t{ReadConfig(kWindowRegister + sizeof(uint32_t))} << 32;
  // ReadConfig has just selected the command register, so this write lands there. It is 16 bits
  // wide to spare the status half above, where writing a 1 clears a bit.
  WritePort16(kConfigDataPort, static_cast<uint16_t>(ReadConfig(kCommandRegister)) | kDecodeMemory);
  return gWindow != 0;
}

uint64_t AddressOf(uint32_t block) { return gWindow + uint64_t{block} * kBlockSize; }

void EFIAPI ReadBlock(uint32_t block, uint8_t* bytes) {
  for (uint32_t offset = 0; offset < kBlockSize; offset += sizeof(uint32_t)) {
    const uint32_t word = ReadPhysical32(AddressOf(block) + offset);
    CopyBytes({bytes + offset, sizeof(word)}, BytesOf(word));
  }
}

void EFIAPI WriteBlock(uint32_t block, const uint8_t* bytes) {
  // At 40 ms a block, writing all 64 takes at least 2.56 seconds.
  Stall(kEraseMicroseconds);
  const bool weak = gWeakBlock == Format(u"%d", block);
  // Cleared, so the next write of the block holds. This one stores each word inverted, which a
  // read back is bound to notice.
  if (weak) gWeakBlock.clear();
  ByteReader in({bytes, kBlockSize});
  for (uint64_t address = AddressOf(block); !in.AtEnd(); address += sizeof(uint32_t)) {
    WritePhysical32(address, weak ? ~in.Le32() : in.Le32());
  }
}

FlashChipProtocol gChip{kBoardModel, kBlockSize, 0, ReadBlock, WriteBlock};

}  // namespace

Status InstallFlashChip() {
  if (OpenWindow()) gChip.BlockCount = kBlockCount;
  gWeakBlock = Widen(MachineSwitch("weak-flash-block"));
  return InstallOnNewHandle(gChip);
}

}  // namespace qorv::board
