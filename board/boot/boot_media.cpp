#include "board/boot/boot_media.h"

#include "platform/byte_writer.h"
#include "platform/device_path.h"
#include "platform/efi/block_io.h"
#include "platform/efi/load_option.h"
#include "platform/file.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace qorv::board {
namespace {

using Kind = efi::DevicePathKind;

bool IsRemovable(efi::Handle volume) {
  const auto* blockIo = HandleProtocol<efi::BlockIoProtocol>(volume);
  return blockIo == nullptr || blockIo->Media->RemovableMedia ||
         FindDevicePathNode(DevicePathOf(volume), Kind::Usb);
}

BootMedium DescribePartition(const DevicePathNode& partition) {
  const std::vector<uint8_t> start = AppendDevicePathNode({}, Kind::HardDrive, partition.Data());
  return {u"UEFI OS",
          AppendDevicePathNode(start, Kind::FilePath,
                               ByteWriter().Utf16String(efi::kRemovableMediaFile).Span())};
}

BootMedium DescribeRemovable(efi::Handle volume, const File& root) {
  const auto details = root.Volume();
  const std::u16string_view label = details ? TrimTrailingBlanks(details->Label) : u"";
  const ByteSpan path = DevicePathOf(volume);
  return {std::u16string(kRemovablePrefix).append(label.empty() ? u"Removable Media" : label),
          {path.begin(), path.end()}};
}

}  // namespace

std::vector<BootMedium> FindBootMedia() {
  std::vector<BootMedium> media;
  std::vector<BootMedium> removable;
  for (const efi::Handle volume : LocateHandles<efi::SimpleFileSystemProtocol>()) {
    File root;
    File loader;
    if (DevicePathOf(volume).empty() || Failed(File::OpenRoot(volume, root)) ||
        Failed(root.Open(efi::kRemovableMediaFile, OpenMode::Read, loader)))
      continue;
    const auto partition = FindDevicePathNode(DevicePathOf(volume), Kind::HardDrive);
    if (partition && !IsRemovable(volume)) {
      media.push_back(DescribePartition(*partition));
    } else {
      removable.push_back(DescribeRemovable(volume, root));
    }
  }
  media.insert(media.end(), removable.begin(), removable.end());
  return media;
}

}  // namespace qorv::board
