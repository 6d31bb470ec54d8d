/*
 * Offers the secure drives as a linked list of bus devices and answers the ATA commands sent to
 * them. Commands with a data block go to ExecuteDataCommand and the others to ExecuteCommand; both
 * start with BeginCommand, so that an erase runs only directly after its prepare command. Password
 * commands end in the drive's AtaSecurity. The list is built once, so the secure drives have to be
 * installed before InstallSataBus runs.
 */
#include "board/drives/sata_bus.h"

#include <algorithm>

#include "board/drives/secure_drives.h"
#include "platform/ata.h"
#include "platform/byte_reader.h"
#include "platform/handles.h"
#include "platform/pool.h"
#include "platform/protocols/sata_bus.h"
#include "platform/status_code.h"

namespace qorv::board {
namespace {

constexpr size_t kWipeChunkSize = 1 << 20;

struct BusDevice : SataDevice {
  SecureDrive* Drive;
  bool ErasePrepared;  // by the command just before
};

std::vector<BusDevice> gDevices;

ata::IdentifyData IdentifyOf(const SecureDrive& drive) {
  ata::IdentifyData identify = drive.Identify;
  // Worked out at each call, so the answer follows a lock or freeze that has changed since.
  identify[ata::kSecurityStatusWord] = drive.HasSecurity ? drive.Security.StatusWord() : 0;
  return identify;
}

Status WipeDisk(const SecureDrive& drive) {
  // No file system may write back what it has cached.
  IgnoreStatus(gBootServices->DisconnectController(drive.Handle, nullptr, nullptr));
  Buffer zeros = Buffer::Allocate(kWipeChunkSize);
  if (!zeros) return Status::OutOfResources;
  const efi::BlockIoMedia& media = *drive.Blocks->Media;
  // LastBlock is an index, hence the 1 added. A disk of 3000 blocks of 512 bytes has 1,536,000
  // bytes: one whole chunk, then 487,424 bytes from block 2048 on.
  const uint64_t size = (media.LastBlock + 1) * media.BlockSize;
  for (uint64_t offset = 0; offset < size; offset += zeros.size()) {
    RETURN_IF_ERROR(
        drive.Unguarded.WriteBlocks(drive.Blocks, media.MediaId, offset / media.BlockSize,
                                    std::min(zeros.size(), size - offset), zeros.data()));
  }
  return drive.Unguarded.FlushBlocks(drive.Blocks);
}

Status RunPasswordCommand(SecureDrive& drive, uint8_t command, ByteSpan data) {
  const auto block = ByteReader(data).Read<ata::PasswordBlock>();
  const auto role = block.Control & ata::PasswordBlock::kMasterPassword ? AtaSecurity::Role::Master
                                                                        : AtaSecurity::Role::User;
  if (command == ata::kSecuritySetPassword) return drive.Security.SetPassword(role, block.Password);
  // Unlock checks the password before anything is lost, and DisablePassword would refuse a locked
  // drive. The password is removed last, so a wipe that fails leaves it set.
  RETURN_IF_ERROR(drive.Security.Unlock(role, block.Password));
  RETURN_IF_ERROR(WipeDisk(drive));
  return drive.Security.DisablePassword(role, block.Password);
}

// True when the command before this one prepared an erase.
bool BeginCommand(BusDevice& device, uint8_t command) {
  DebugPrint("sata: port %d command %02X\n", device.Port, command);
  // Read and cleared at once, so any command in between uses up the preparation, even one that is
  // then refused.
  return std::exchange(device.ErasePrepared, false);
}

Status EFIAPI ExecuteDataCommand(SataDevice* entry, AtaCommandBlock* block,
                                 AtaDirection direction) {
  auto& device = *static_cast<BusDevice*>(entry);
  const uint8_t command = block->Command;
  const bool prepared = BeginCommand(device, command);
  const MutableByteSpan data(static_cast<uint8_t*>(block->Data), size_t{block->DataLength});
  if (data.size() != sizeof(ata::IdentifyData)) return Status::DeviceError;

  if (direction == AtaDirection::FromDrive) {
    if (command != ata::kIdentifyDevice) return Status::DeviceError;
    CopyBytes(data, BytesOf(IdentifyOf(*device.Drive)));
    return Status::Success;
  }
  const bool allowed =
      command == ata::kSecuritySetPassword || (command == ata::kSecurityEraseUnit && prepared);
  if (!allowed || !device.Drive->HasSecurity) return Status::DeviceError;
  return RunPasswordCommand(*device.Drive, command, data);
}

Status EFIAPI ExecuteCommand(SataDevice* entry, AtaCommandBlock* block) {
  auto& device = *static_cast<BusDevice*>(entry);
  BeginCommand(device, block->Command);
  if (block->Command == ata::kSetFeatures) return Status::Success;
  const uint16_t security = IdentifyOf(*device.Drive)[ata::kSecurityStatusWord];
  // A locked drive may be prepared, since the erase itself brings the password. A frozen one may
  // not.
  device.ErasePrepared = block->Command == ata::kSecurityErasePrepare &&
                         device.Drive->HasSecurity && !(security & HddSecurityProtocol::kFrozen);
  return device.ErasePrepared ? Status::Success : Status::DeviceError;
}

SataCommandInterface gCommands{.ExecuteDataCommand = ExecuteDataCommand,
                               .ExecuteCommand = ExecuteCommand};
SataBusProtocol gBus;

}  // namespace

Status InstallSataBus() {
  // Sized once, because the links point into the elements and growing the vector later could move
  // them.
  gDevices.resize(SecureDrives().size());
  // Points at the link to fill next: first the head of the list, then the Next of the device added
  // last.
  SataDeviceLink** end = &gBus.FirstDevice;
  for (size_t index = 0; index < gDevices.size(); ++index) {
    BusDevice& device = gDevices[index];
    device.Drive = SecureDrives()[index].get();
    device.Port = static_cast<uint8_t>(device.Drive->Port);
    device.State = SataDevice::kConfigured;
    device.Kind = SataDevice::kAtaDisk;
    device.Commands = &gCommands;
    std::ranges::copy(IdentifyOf(*device.Drive), device.Identify);
    *end = &device.Link;
    end = &device.Link.Next;
  }
  return gDevices.empty() ? Status::Success : InstallOnNewHandle(gBus);
}

}  // namespace qorv::board
