#include "tests/boot/fake_devices.h"

#include "platform/handles.h"

namespace qorv::test {
namespace {

constexpr uint16_t kPort = 1;

Bytes PciPath(uint8_t device) {
  return Node(Kind::Pci, {0, device},
              Node(Kind::Acpi, ByteWriter().Le32(efi::kPciRootAcpiId).Le32(0).Take()));
}

Status EFIAPI ReadBlocks(efi::BlockIoProtocol*, uint32_t, uint64_t, size_t, void*) {
  return Status::Success;
}

Status EFIAPI Identify(efi::DiskInfoProtocol*, void* data, uint32_t*) {
  constexpr std::string_view kSwappedModel = "aFekD si k                              ";
  CopyBytes({static_cast<uint8_t*>(data) + 27 * sizeof(uint16_t), kSwappedModel.size()},
            BytesOfRange(kSwappedModel));
  return Status::Success;
}

Status EFIAPI WhichIde(efi::DiskInfoProtocol*, uint32_t* channel, uint32_t* device) {
  *channel = kPort;
  *device = 0;
  return Status::Success;
}

Status EFIAPI NameDisk(efi::ComponentName2Protocol*, efi::Handle, efi::Handle child, const char*,
                       const char16_t** name) {
  *name = u"Fake Disk   ";
  return child != nullptr ? Status::Success : Status::Unsupported;
}

Status EFIAPI GiveTable(efi::LegacyBiosProtocol* self, uint16_t* hddCount, efi::HddInfo** hddInfo,
                        uint16_t* count, efi::BbsEntry** table) {
  auto& bios = *reinterpret_cast<FakeLegacyBios*>(self);
  *hddCount = 0;
  *hddInfo = nullptr;
  *count = bios.Devices.size();
  *table = bios.Devices.data();
  return Status::Success;
}

Status EFIAPI NoteBoot(efi::LegacyBiosProtocol* self, const efi::DevicePath*, uint32_t,
                       const void*) {
  auto& bios = *reinterpret_cast<FakeLegacyBios*>(self);
  Order& priorities = bios.Boots.emplace_back();
  for (const efi::BbsEntry& device : bios.Devices)
    priorities.push_back(uint16_t{device.BootPriority});
  return Status::DeviceError;
}

}  // namespace

FakeSataDisk::FakeSataDisk()
    : path_(Node(Kind::Sata, ByteWriter().Le16(kPort).Le16(0xFFFF).Le16(0).Take(), PciPath(31))),
      media_{.MediaPresent = true, .BlockSize = 512, .LastBlock = 500'107'862'016 / 512 - 1},
      blocks_{.Media = &media_, .ReadBlocks = ReadBlocks},
      info_{.Identify = Identify, .WhichIde = WhichIde},
      names_{.GetControllerName = NameDisk} {
  static Bytes controllerPath = PciPath(31);
  efi::Handle controller = nullptr;
  efi::Handle driver = nullptr;
  void* opened = nullptr;
  EXPECT_OK(InstallProtocol(controller, efi::DevicePath::kGuid, controllerPath.data()));
  EXPECT_OK(InstallProtocol(driver, names_));
  EXPECT_OK(InstallProtocol(handle_, efi::DevicePath::kGuid, path_.data()));
  EXPECT_OK(InstallProtocol(handle_, blocks_));
  EXPECT_OK(InstallProtocol(handle_, info_));
  EXPECT_OK(gBootServices->OpenProtocol(controller, &efi::DevicePath::kGuid, &opened, driver,
                                        handle_, efi::kOpenByChildController));
}

Status FakeSataDisk::ReadFirstBlock() {
  std::array<uint8_t, 512> block{};
  return blocks_.ReadBlocks(&blocks_, 0, 0, block.size(), block.data());
}

FakeLegacyBios::FakeLegacyBios()
    : LegacyBiosProtocol{.LegacyBoot = NoteBoot, .GetBbsInfo = GiveTable} {
  Devices[0].BootPriority = efi::kBbsIgnore;
  for (uint8_t index = 1; index < Devices.size(); ++index) {
    efi::Handle handle = nullptr;
    Paths[index] = Node(Kind::Usb, {index, 0}, PciPath(7));
    EXPECT_OK(InstallProtocol(handle, efi::DevicePath::kGuid, Paths[index].data()));
    Devices[index] = {.BootPriority = efi::kBbsUnprioritized,
                      .DeviceType = index < 4 ? efi::BbsDeviceType::HardDisk
                                              : efi::BbsDeviceType::EmbeddedNetwork,
                      .DeviceHandle = handle};
  }
  EXPECT_OK(InstallOnNewHandle<efi::LegacyBiosProtocol>(*this));
}

Bytes FakeLegacyBios::OptionPath(efi::BbsDeviceType type) {
  return Node(Kind::Bbs, ByteWriter().Write(type).Le16(0).U8(0).Take());
}

}  // namespace qorv::test
