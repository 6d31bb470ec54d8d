#include "engine/boot/drive_names.h"

#include <algorithm>

#include "engine/boot/boot_options.h"
#include "engine/boot/short_paths.h"
#include "forms/controller_names.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/block_io.h"
#include "platform/efi/disk_info.h"
#include "platform/efi/file_system.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace qorv {
namespace {

using Kind = efi::DevicePathKind;

constexpr size_t kMaxControllerNameLength = 99;

std::vector<uint8_t> WithoutLastNode(ByteSpan path) {
  const auto nodes = DevicePathNodes(path);
  if (nodes.size() < 2) return {};
  std::vector<uint8_t> parent(path.data(), nodes.back().Bytes.data());
  const ByteSpan end = BytesOf(efi::kEndDevicePath);
  parent.insert(parent.end(), end.begin(), end.end());
  return parent;
}

bool IsPartition(efi::Handle handle) {
  const auto* blockIo = HandleProtocol<efi::BlockIoProtocol>(handle);
  return blockIo != nullptr && blockIo->Media->LogicalPartition;
}

// A controller in IDE mode is two PCI functions with two channels each.
std::optional<uint16_t> IdeModePort(uint32_t channel, uint32_t device, uint8_t pciFunction) {
  constexpr uint8_t kSecondFunction = 5;
  constexpr uint16_t kPorts[] = {0, 1, 2, 3, 4, 5, 6, 5};
  const size_t index = channel + 2 * (size_t{device} + (pciFunction == kSecondFunction ? 2 : 0));
  if (index >= std::size(kPorts)) return std::nullopt;
  return kPorts[index];
}

}  // namespace

efi::Handle GetWholeDiskHandle(efi::Handle handle) {
  efi::Handle disk = handle;
  while (IsPartition(disk)) {
    disk = LocateDevicePath(efi::BlockIoProtocol::kGuid, WithoutLastNode(DevicePathOf(disk)));
    if (disk == nullptr) return handle;
  }
  return disk;
}

std::optional<std::u16string> FormatDiskSizeText(ByteSpan path) {
  constexpr uint32_t kUnknownBlockSize = 0xFFFF;
  constexpr uint64_t kMegabyte = 1 << 20;
  const efi::Handle device = LocateDevicePath(efi::BlockIoProtocol::kGuid, path);
  if (device == nullptr) return std::nullopt;
  const efi::BlockIoMedia& media =
      *HandleProtocol<efi::BlockIoProtocol>(GetWholeDiskHandle(device))->Media;
  if (!media.MediaPresent || media.BlockSize == kUnknownBlockSize) return std::nullopt;
  return Format(u" (%dMB) ", (media.LastBlock + 1) * media.BlockSize / kMegabyte);
}

std::optional<std::u16string> GetDevicePathDiskSizeText(ByteSpan path) {
  for (const Kind kind : {Kind::Atapi, Kind::Usb, Kind::Sata, Kind::LegacyDisk}) {
    if (FindDevicePathNode(path, kind)) return FormatDiskSizeText(path);
  }
  return std::nullopt;
}

std::u16string GetDriveControllerName(efi::Handle handle) {
  const efi::Handle disk = GetWholeDiskHandle(handle);
  auto name = GetControllerName(disk, nullptr);
  for (auto path = WithoutLastNode(DevicePathOf(disk)); !name && !path.empty();
       path = WithoutLastNode(path)) {
    if (const efi::Handle parent = LocateDevicePath(efi::DevicePath::kGuid, path))
      name = GetControllerName(parent, disk);
  }
  return name ? std::u16string(TrimTrailingBlanks(name->substr(0, kMaxControllerNameLength))) : u"";
}

std::optional<uint16_t> GetSataPortNumber(efi::Handle disk) {
  auto* info = HandleProtocol<efi::DiskInfoProtocol>(disk);
  const auto nodes = DevicePathNodes(DevicePathOf(disk));
  uint32_t channel = 0;
  uint32_t device = 0;
  if (nodes.empty() || info == nullptr || Failed(info->WhichIde(info, &channel, &device)))
    return std::nullopt;

  bool ideMode = false;
  uint8_t pciFunction = 0;
  for (const DevicePathNode& node : nodes) {
    if (node.Type() == efi::DevicePathType::Messaging) ideMode = node.Kind == Kind::Atapi;
    if (node.Kind == Kind::Pci) pciFunction = ByteReader(node.Data()).U8();
  }
  return ideMode ? IdeModePort(channel, device, pciFunction) : static_cast<uint16_t>(channel);
}

std::optional<std::u16string> BuildBootOptionDriveName(ByteSpan shortPath,
                                                       std::u16string_view description) {
  const std::vector<uint8_t> path = FindBlockIoForDevicePath(shortPath);
  if (LocateDevicePath(efi::SimpleFileSystemProtocol::kGuid, path) == nullptr)
    return Format(u"%s (Drive not present)", description);
  const efi::Handle partition = LocateDevicePath(efi::BlockIoProtocol::kGuid, path);
  const efi::Handle disk = GetWholeDiskHandle(partition);
  if (disk == partition) return std::nullopt;

  const std::u16string name = GetDriveControllerName(disk);
  if (const auto port = GetSataPortNumber(disk))
    return Format(u"%s (P%d: %s)", description, *port, name);
  return name.empty() ? std::u16string(description) : Format(u"%s (%s)", description, name);
}

void RenameBootOptions() {
  for (BootOptionEntry& option : gBootOptions) {
    if (!DevicePathBeginsWith(option.DevicePath, Kind::HardDrive)) continue;
    if (auto name = BuildBootOptionDriveName(option.DevicePath, option.Description))
      option.Description = std::move(*name);
  }
}

}  // namespace qorv
