/*
 * Finds the fixed SATA disks and gives them a security protocol. DescribeDrive gathers what is
 * known of a disk into a SecureDrive, and Publish applies the switches, guards the block functions
 * of a locked drive and installs the protocols. The protocol's functions cast their interface
 * pointer back to the SecureDrive and pass the call to its AtaSecurity. The guards look the drive
 * up in gDrives instead, so a drive is stored there before it is published.
 */
#include "board/drives/secure_drives.h"

#include <algorithm>

#include "board/boot/reset.h"
#include "board/machine_files.h"
#include "platform/ata.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/disk_info.h"
#include "platform/handles.h"

namespace qorv::board {
namespace {

using Protocol = HddSecurityProtocol;
using Role = Protocol::Role;

// Held by pointer, since the addresses of the drives are handed out as interfaces and the vector
// may move its elements when it grows.
std::vector<std::unique_ptr<SecureDrive>> gDrives;

AtaSecurity& SecurityOf(Protocol* self) { return static_cast<SecureDrive*>(self)->Security; }

Status EFIAPI ReadStatus(Protocol* self, uint16_t* status) {
  *status = SecurityOf(self).StatusWord();
  return Status::Success;
}

Status EFIAPI ReadFlags(Protocol* self, uint32_t* flags) {
  const AtaSecurity& security = SecurityOf(self);
  *flags = (security.HasPassword(Role::User) ? Protocol::kUserPasswordSet : 0) |
           (security.HasPassword(Role::Master) ? Protocol::kMasterPasswordSet : 0);
  return Status::Success;
}

template <auto kCommand>
Status EFIAPI SendPassword(Protocol* self, Role role, const uint8_t* password) {
  // The role indexes arrays of two entries. The password has to be 32 bytes long, as that many are
  // taken whatever the caller holds.
  if (role > Role::Master || password == nullptr) return Status::InvalidParameter;
  return (SecurityOf(self).*kCommand)(role,
                                      AtaSecurity::Password(password, AtaSecurity::kPasswordSize));
}

Status EFIAPI SetPassword(Protocol* self, Role role, const uint8_t* password, uint16_t) {
  return SendPassword<&AtaSecurity::SetPassword>(self, role, password);
}

Status EFIAPI LockDown(Protocol* self) { return SecurityOf(self).Freeze(); }

const SecureDrive& DriveOf(efi::BlockIoProtocol* blocks) {
  // There is a match for each caller, because only the Blocks of stored drives get the functions
  // that call this.
  return **std::ranges::find(gDrives, blocks, &SecureDrive::Blocks);
}

Status EFIAPI ReadUnlessLocked(efi::BlockIoProtocol* self, uint32_t mediaId, uint64_t block,
                               size_t size, void* buffer) {
  const SecureDrive& drive = DriveOf(self);
  // Asked on each call, so the disk opens as soon as Unlock succeeds and the guards can stay in
  // place.
  return drive.Security.IsLocked() ? Status::DeviceError
                                   : drive.Unguarded.ReadBlocks(self, mediaId, block, size, buffer);
}

Status EFIAPI WriteUnlessLocked(efi::BlockIoProtocol* self, uint32_t mediaId, uint64_t block,
                                size_t size, const void* buffer) {
  const SecureDrive& drive = DriveOf(self);
  return drive.Security.IsLocked()
             ? Status::DeviceError
             : drive.Unguarded.WriteBlocks(self, mediaId, block, size, buffer);
}

std::unique_ptr<SecureDrive> DescribeDrive(efi::Handle disk) {
  auto* blocks = HandleProtocol<efi::BlockIoProtocol>(disk);
  auto* info = HandleProtocol<efi::DiskInfoProtocol>(disk);
  const auto sata = FindDevicePathNode(DevicePathOf(disk), efi::DevicePathKind::Sata);
  std::array<uint16_t, 256> identify{};
  uint32_t size = sizeof(identify);
  // The null test has to come before Media is read. The info needs none, as the disks were located
  // by that protocol.
  if (blocks == nullptr || blocks->Media->RemovableMedia || !sata ||
      Failed(info->Identify(info, identify.data(), &size)))
    return nullptr;

  // The node's data begins with the port, low byte first, so 02 00 is port 2.
  const uint16_t port = ByteReader(sata->Data()).Le16();
  const Protocol members{
      .ReadStatus = ReadStatus,
      .SetPassword = SetPassword,
      .Unlock = SendPassword<&AtaSecurity::Unlock>,
      .RemovePassword = SendPassword<&AtaSecurity::DisablePassword>,
      .LockDown = LockDown,
      .ReadFlags = ReadFlags,
      .BusType = Protocol::Bus::Other,
  };
  // The last member copies the block functions while they are still the disk's own. Taken after
  // Publish, the copy would lead the guards back into themselves.
  auto drive = std::make_unique<SecureDrive>(SecureDrive{members,
                                                         disk,
                                                         port,
                                                         identify,
                                                         {.Model = ata::ModelOf(identify)},
                                                         AtaSecurity(port),
                                                         blocks,
                                                         *blocks});
  // Set only now, as it points into the drive itself and the drive has just reached its final
  // address.
  drive->Device = &drive->Data;
  return drive;
}

// A switch of "02" names ports 0 and 2.
bool SwitchNamesPort(std::string_view name, uint16_t port) {
  return MachineSwitch(name).find(static_cast<char>('0' + port)) != std::string::npos;
}

Status Publish(SecureDrive& drive) {
  drive.HasSecurity = !SwitchNamesPort("plain-drives", drive.Port);
  if (!drive.HasSecurity) return Status::Success;
  if (SwitchNamesPort("frozen-drives", drive.Port) && !FollowsPowerCycleReset())
    IgnoreStatus(drive.Security.Freeze());
  if (drive.Security.IsLocked()) {
    drive.Blocks->ReadBlocks = ReadUnlessLocked;
    drive.Blocks->WriteBlocks = WriteUnlessLocked;
    // The guards are in place by now, so drivers that connect again while the drive is locked
    // cannot read its partitions.
    RETURN_IF_ERROR(gBootServices->DisconnectController(drive.Handle, nullptr, nullptr));
  }
  RETURN_IF_ERROR(InstallProtocol<Protocol>(drive.Handle, drive));
  return InstallProtocol(drive.Handle, HddSecurityInitProtocol::kGuid, nullptr);
}

}  // namespace

Status InstallSecureDrives() {
  Status result = Status::Success;
  for (const efi::Handle disk : LocateHandles<efi::DiskInfoProtocol>()) {
    if (auto drive = DescribeDrive(disk))
      KeepFirstFailure(result, Publish(*gDrives.emplace_back(std::move(drive))));
  }
  return result;
}

const std::vector<std::unique_ptr<SecureDrive>>& SecureDrives() { return gDrives; }

}  // namespace qorv::board
