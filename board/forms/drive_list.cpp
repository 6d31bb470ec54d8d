#include "board/forms/drive_list.h"

#include "board/forms/form_texts.h"
#include "board/forms/working_value.h"
#include "generated/setup_layout.h"
#include "platform/byte_writer.h"
#include "platform/device_path.h"
#include "platform/efi/block_io.h"

namespace qorv::board {
namespace {

constexpr uint16_t kListRequest = 0xFFFE;
constexpr size_t kMostDrives =
    ToUnderlying(FormString::ListedDrive7) - ToUnderlying(FormString::ListedDrive0) + 1;
constexpr uint64_t kMegabyte = 1024 * 1024;

struct Bus {
  efi::DevicePathKind Node;
  const char16_t* Name;
};

constexpr Bus kBuses[] = {
    {efi::DevicePathKind::Sata, u"SATA"}, {efi::DevicePathKind::Nvme, u"NVMe"},
    {efi::DevicePathKind::Usb, u"USB"},   {efi::DevicePathKind::Atapi, u"IDE"},
    {efi::DevicePathKind::Scsi, u"SCSI"},
};

// A copy, so that a drive that is pulled out meanwhile leaves nothing dangling.
struct Drive {
  const char16_t* BusName;
  size_t NumberOnBus;
  efi::BlockIoMedia Media;
};

std::vector<Drive> gDrives;

void FindDrives() {
  gDrives.clear();
  for (const Bus& bus : kBuses) {
    size_t count = 0;
    for (const efi::Handle handle : LocateHandles<efi::BlockIoProtocol>()) {
      const efi::BlockIoMedia& media = *HandleProtocol<efi::BlockIoProtocol>(handle)->Media;
      if (media.LogicalPartition || !media.MediaPresent || gDrives.size() == kMostDrives) continue;
      if (FindDevicePathNode(DevicePathOf(handle), bus.Node)) {
        gDrives.push_back({bus.Name, ++count, media});
      }
    }
  }
}

void ShowName(FormString slot, const Drive& drive) {
  SetTranslatedText(slot, FormString::NumberedDrive,
                    PackArguments(drive.BusName, drive.NumberOnBus));
}

Status PublishList() {
  FindDrives();
  ByteWriter list;
  list.Le16(static_cast<uint16_t>(gDrives.size()));
  for (size_t index = 0; index < gDrives.size(); ++index) {
    const FormString prompt = FormString::ListedDrive0 + index;
    ShowName(prompt, gDrives[index]);
    list.Le64(reinterpret_cast<uintptr_t>(gFormsHandle)).Write(prompt).Write(FormString::DriveHelp);
  }
  return Publish<CallbackListLayout>(list.Span());
}

void ShowDetails(const Drive& drive) {
  using enum FormString;
  const efi::BlockIoMedia& media = drive.Media;
  ShowName(DriveName, drive);
  SetText(DriveCapacity, Format(u"%d MB", (media.LastBlock + 1) * media.BlockSize / kMegabyte));
  SetText(DriveSectorSize, Format(u"%d B", media.BlockSize));
  SetTranslatedText(DriveRemovable, media.RemovableMedia ? Yes : No);
}

}  // namespace

Status OnDriveListEntry(uint16_t entry) {
  if (entry == kListRequest) return PublishList();
  if (entry >= gDrives.size()) return Status::Unsupported;
  ShowDetails(gDrives[entry]);
  return Status::Success;
}

}  // namespace qorv::board
