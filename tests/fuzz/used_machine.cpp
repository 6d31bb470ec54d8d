#include "tests/fuzz/used_machine.h"

#include "engine/boot/legacy_order.h"
#include "engine/util/device_paths.h"
#include "tests/boot/fake_devices.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/usb_pointer_device.h"

namespace qorv::test {
namespace {

enum Option : uint16_t { kLegacyDisks = 0x100, kFile, kOnStick, kPartition, kUsb, kSerial, kDrive };

void StoreLegacyOption(const FakeLegacyBios& bios) {
  constexpr auto kType = efi::BbsDeviceType::HardDisk;
  StoreOption(kLegacyDisks, kActive, FakeLegacyBios::OptionPath(kType));
  ByteWriter order;
  LegacyDevOrderRecord{ToUnderlying(kType), {1, 2, DisabledPlace(3)}}.AppendTo(order);
  EXPECT_OK(kLegacyDevOrderVariable.Write(order.Span(), efi::kStoredRuntime));
  EXPECT_OK(kDefaultLegacyDevOrderVariable.Write(order.Span(), efi::kStoredRuntime));
  const Variable disabled{u"DisabledDevs", BootManagerLayout::kGuid};
  EXPECT_OK(disabled.Write(bios.Paths[3], efi::kStoredBoot));
}

void StoreUefiOptions(const FakeSataDisk& disk, ByteSpan stick) {
  constexpr size_t kUsbNodeSize = 7;
  const Bytes anyDevice(kUsbNodeSize, UINT8_MAX);
  const Bytes partition = Copy(FindDevicePathNode(stick, Kind::HardDrive)->Data());
  StoreOption(kFile);
  StoreOption(kOnStick, kActive, FileNode(u"\\none.efi", stick), anyDevice);
  StoreOption(kPartition, kActive, FileNode(u"\\none.efi", Node(Kind::HardDrive, partition)));
  StoreOption(kUsb, kInactive, Node(Kind::UsbClass, anyDevice));
  StoreOption(kSerial, kHidden, Node(Kind::UsbWwid, anyDevice));
  StoreOption(kDrive, kActive, disk.Path());
  StoreOption(kFile, kActive, FileNode(u"\\none.efi"), {}, u"Driver");
}

void StoreHotKey() {
  const Buffer option = ReadNumberedVariable(u"Boot", kFile);
  uint32_t crc = 0;
  EXPECT_OK(gBootServices->CalculateCrc32(option.data(), option.size(), &crc));
  const efi::KeyOption key{1U << efi::KeyOption::kKeyCountShift, crc, kFile};
  EXPECT_OK(WriteNumberedVariable(u"Key", 0, ByteWriter().Write(key).Le16(0).Le16(u'k').Span()));
}

}  // namespace

void FurnishUsedMachine() {
  struct Devices {
    FakeSataDisk Disk;
    FakeLegacyBios Bios;
    UsbTablet Tablet;
  };
  static const Devices& devices = *new Devices;
  AttachVolume("disk", {.Attachment = Bus::Sata});
  StoreLegacyOption(devices.Bios);
  StoreUefiOptions(devices.Disk, DevicePathOf(AttachVolume("stick").Handle));
  StoreOrder({kOnStick, kLegacyDisks, kFile});
  StoreHotKey();
}

}  // namespace qorv::test
