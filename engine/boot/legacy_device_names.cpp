#include "engine/boot/legacy_device_names.h"

#include "engine/boot/device_names.h"
#include "engine/boot/drive_names.h"
#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/block_io.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/hardware.h"
#include "platform/text.h"

namespace qorv {
namespace {

constexpr size_t kMaxDescriptionLength = kMaxDeviceNameLength - 1;
constexpr uint64_t kSegmentSize = 16;
constexpr std::u16string_view kUnknown = u"Unknown";

// The text that the device's option ROM left in real-mode memory.
std::optional<std::u16string> ReadDescription(const efi::BbsEntry& device) {
  uint64_t address = device.DescriptionSegment * kSegmentSize + device.DescriptionOffset;
  if (address == 0) return std::nullopt;
  std::u16string text;
  while (text.size() < kMaxDescriptionLength) {
    const uint8_t character = ReadPhysical8(address++);
    if (character == 0) break;
    text += character;
  }
  return text;
}

std::u16string ClassText(efi::BbsDeviceType type) {
  switch (type) {
    case efi::BbsDeviceType::Floppy: return SetupText(StringId::DeviceClassFloppy);
    case efi::BbsDeviceType::HardDisk: return SetupText(StringId::DeviceClassHardDisk);
    case efi::BbsDeviceType::Optical: return SetupText(StringId::DeviceClassOptical);
    case efi::BbsDeviceType::Usb: return SetupText(StringId::DeviceClassUsb);
    case efi::BbsDeviceType::EmbeddedNetwork: return SetupText(StringId::DeviceClassNetwork);
    case efi::BbsDeviceType::Bev: return SetupText(StringId::DeviceClassBev);
  }
  return std::u16string(kUnknown);
}

// A disk that only its option ROM drives has no handle in the table, but may have one elsewhere.
ByteSpan FindLegacyDiskPath(const efi::BbsEntry& device) {
  if (device.DeviceType == efi::BbsDeviceType::Optical) return {};
  for (const efi::Handle disk : LocateHandles<efi::BlockIoProtocol>()) {
    const auto node = FindDevicePathNode(DevicePathOf(disk), efi::DevicePathKind::LegacyDisk);
    if (!node) continue;
    ByteReader in(node->Data());
    if (in.U8() == device.Bus && in.U8() == device.Device && in.U8() == device.Function &&
        in.Le64() == device.AssignedDriveNumber && in.Ok()) {
      return DevicePathOf(disk);
    }
  }
  return {};
}

}  // namespace

std::u16string NameLegacyDevice(const BbsInfo& bbs, uint16_t bbsIndex) {
  const efi::BbsEntry& device = bbs.Devices[bbsIndex];
  const ByteSpan path =
      device.DeviceHandle != nullptr ? DevicePathOf(device.DeviceHandle) : ByteSpan();
  auto name = ReadDescription(device);
  if (!name) {
    const auto location = DevicePathToBootName(path, bbsIndex, bbs.IdeChannels);
    name = Format(u"%s %s", location ? *location : kUnknown, ClassText(device.DeviceType));
  }
  const auto size = GetDevicePathDiskSizeText(path.empty() ? FindLegacyDiskPath(device) : path);
  if (!size) return name->substr(0, kMaxDeviceNameLength);
  return Format(u"%s %s ", TrimTrailingBlanks(*name), *size).substr(0, kMaxDescriptionLength);
}

}  // namespace qorv
