#include "engine/boot/short_paths.h"

#include "engine/boot/image_loading.h"
#include "engine/util/device_paths.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/block_io.h"
#include "platform/efi/disk_io.h"
#include "platform/efi/file_system.h"
#include "platform/efi/load_option.h"
#include "platform/efi/usb_io.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace qorv {
namespace {

using Kind = efi::DevicePathKind;

// A partition keeps its number and signature when it is moved or resized.
bool IsSamePartition(const DevicePathNode& a, const DevicePathNode& b) {
  ByteReader inA(a.Data());
  ByteReader inB(b.Data());
  const auto first = inA.Read<efi::HardDriveNode>();
  const auto second = inB.Read<efi::HardDriveNode>();
  return a.Kind == Kind::HardDrive && b.Kind == Kind::HardDrive && inA.Ok() && inB.Ok() &&
         first.PartitionNumber == second.PartitionNumber &&
         first.SignatureType == second.SignatureType && first.Signature == second.Signature;
}

// All ones stands for any value.
template <typename Field>
bool Fits(Field wanted, Field actual) {
  return wanted == actual || wanted == static_cast<Field>(~0U);
}

bool MatchesClassNode(ByteReader node, efi::UsbIoProtocol& usb,
                      const efi::UsbDeviceDescriptor& device) {
  if (!Fits(node.Le16(), device.IdVendor) || !Fits(node.Le16(), device.IdProduct)) return false;
  const auto hasClass = [node](uint8_t deviceClass, uint8_t subClass, uint8_t protocol) {
    ByteReader in = node;
    return Fits(in.U8(), deviceClass) && Fits(in.U8(), subClass) && Fits(in.U8(), protocol) &&
           in.Ok();
  };
  if (hasClass(device.DeviceClass, device.DeviceSubClass, device.DeviceProtocol)) return true;
  // Storage devices leave their class to the interface.
  efi::UsbInterfaceDescriptor part{};
  return device.DeviceClass == 0 && Succeeded(usb.GetInterfaceDescriptor(&usb, &part)) &&
         hasClass(part.InterfaceClass, part.InterfaceSubClass, part.InterfaceProtocol);
}

std::u16string ReadSerialNumber(efi::UsbIoProtocol& usb, const efi::UsbDeviceDescriptor& device) {
  uint16_t* languages = nullptr;
  uint16_t size = 0;
  if (device.StrSerialNumber == 0 || Failed(usb.GetSupportedLanguages(&usb, &languages, &size)) ||
      size < sizeof(*languages))
    return {};
  PoolPtr<char16_t> text;
  IgnoreStatus(usb.GetStringDescriptor(&usb, languages[0], device.StrSerialNumber, OutPtr(text)));
  return std::u16string(ViewOf(text.get()));
}

bool MatchesWwidNode(ByteReader node, efi::UsbIoProtocol& usb,
                     const efi::UsbDeviceDescriptor& device) {
  node.Skip(sizeof(uint16_t));  // the interface number
  return node.Le16() == device.IdVendor && node.Le16() == device.IdProduct && node.Ok() &&
         Utf16FromBytes(node.Rest()) == ReadSerialNumber(usb, device);
}

bool MatchesUsbNode(const DevicePathNode& node, efi::UsbIoProtocol& usb) {
  efi::UsbDeviceDescriptor device{};
  if (Failed(usb.GetDeviceDescriptor(&usb, &device))) return false;
  return (node.Kind == Kind::UsbClass ? MatchesClassNode : MatchesWwidNode)(ByteReader(node.Data()),
                                                                            usb, device);
}

bool HasRemovableMediaFile(efi::Handle volume) {
  efi::Handle image = nullptr;
  if (HandleProtocol<efi::SimpleFileSystemProtocol>(volume) == nullptr ||
      Failed(TryLoadImage(AppendFilePathNode(volume, efi::kRemovableMediaFile), image))) {
    return false;
  }
  IgnoreStatus(gBootServices->UnloadImage(image));
  return true;
}

// Whoever has the disk open does so for the disk itself or for one of its partitions.
efi::Handle FindBootVolume(efi::Handle disk) {
  PoolPtr<efi::OpenProtocolEntry> users;
  size_t count = 0;
  if (Failed(gBootServices->OpenProtocolInformation(disk, &efi::DiskIoProtocol::kGuid,
                                                    OutPtr(users), &count)))
    return nullptr;
  for (const efi::OpenProtocolEntry& user : std::span(users.get(), count)) {
    if (user.Controller != nullptr && HasRemovableMediaFile(user.Controller))
      return user.Controller;
  }
  return nullptr;
}

}  // namespace

std::vector<uint8_t> FindBlockIoForDevicePath(ByteSpan shortPath) {
  if (!DevicePathBeginsWith(shortPath, Kind::HardDrive)) return {};
  const DevicePathNode wanted = DevicePathNodes(shortPath).front();
  for (const efi::Handle handle : LocateHandles<efi::BlockIoProtocol>()) {
    const auto nodes = DevicePathNodes(DevicePathOf(handle));
    if (HandleProtocol<efi::BlockIoProtocol>(handle)->Media->LogicalPartition && !nodes.empty() &&
        IsSamePartition(nodes.back(), wanted)) {
      return AppendDevicePathDup(DevicePathOf(handle), shortPath.subspan(wanted.Bytes.size()));
    }
  }
  return {};
}

efi::Handle FindUsbBootFileSystem(ByteSpan shortPath) {
  if (!DevicePathBeginsWith(shortPath, Kind::UsbClass) &&
      !DevicePathBeginsWith(shortPath, Kind::UsbWwid))
    return nullptr;
  const DevicePathNode wanted = DevicePathNodes(shortPath).front();
  for (const efi::Handle device : LocateHandles<efi::UsbIoProtocol>()) {
    if (!MatchesUsbNode(wanted, *HandleProtocol<efi::UsbIoProtocol>(device))) continue;
    if (const efi::Handle volume = FindBootVolume(device)) return volume;
  }
  return nullptr;
}

}  // namespace qorv
