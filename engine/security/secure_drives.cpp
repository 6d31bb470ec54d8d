#include "engine/security/secure_drives.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "platform/device_path.h"
#include "platform/efi/disk_info.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/protocols/post_manager.h"
#include "platform/text.h"

namespace qorv {

std::vector<IdeSecurityDevice> gIdeSecurityDevices;

namespace {

uint16_t gIdeSecurityDeviceCount = 0;

std::optional<std::u16string> DisplayNameOf(efi::Handle handle, HddSecurityProtocol::Bus bus,
                                            const std::u16string& model, size_t position) {
  constexpr std::u16string_view kNumberedName = u"%s%d:%s";
  if (bus == HddSecurityProtocol::Bus::Other) return model;
  if (bus != HddSecurityProtocol::Bus::Ide)
    return Format(kNumberedName, SetupText(StringId::DriveNamePrefix), position, model);
  auto* info = HandleProtocol<efi::DiskInfoProtocol>(handle);
  uint32_t channel = 0;
  uint32_t device = 0;
  if (info == nullptr || Failed(info->WhichIde(info, &channel, &device))) return std::nullopt;
  return Format(kNumberedName, u"P", device, model);
}

std::optional<IdeSecurityDevice> DescribeDrive(efi::Handle handle, size_t position) {
  auto* security = HandleProtocol<HddSecurityProtocol>(handle);
  const auto model = GetIdeDeviceModelName(handle);
  uint16_t status = 0;
  if (!model || !FindDevicePathNode(DevicePathOf(handle), efi::DevicePathKind::Pci) ||
      Failed(security->ReadStatus(security, &status)))
    return std::nullopt;
  const auto name = DisplayNameOf(handle, security->BusType, *model, position);
  if (!name) return std::nullopt;
  security->DriveCount = &gIdeSecurityDeviceCount;
  security->DriveList = &gIdeSecurityDevices;
  return IdeSecurityDevice{
      .Handle = handle,
      .Interface = security,
      .Model = AddHiiString(gSetupHiiHandle, *model),
      .DisplayName = AddHiiString(gSetupHiiHandle, *name),
      .Locked = (status & HddSecurityProtocol::kLocked) != 0,
  };
}

void ShowPasswordUnsupported() {
  const auto* postManager = LocateProtocol<PostManagerProtocol>();
  uint8_t choice = 0;
  if (postManager == nullptr) return;
  IgnoreStatus(postManager->OpenPostMessageBox(
      u"", SetupText(StringId::DrivePasswordUnsupported).c_str(), MessageBoxType::Ok, &choice));
}

}  // namespace

DrivePassword::DrivePassword(DriveRole role, std::u16string_view text) : role_(role) {
  std::ranges::transform(text.substr(0, kMaxLength), bytes_.begin(),
                         [](char16_t character) { return static_cast<uint8_t>(character); });
}

uint16_t IdeSecurityDevice::StatusBits() const {
  uint16_t status = 0;
  return Succeeded(Interface->ReadStatus(Interface, &status)) ? status : 0;
}

uint32_t IdeSecurityDevice::Flags() const {
  uint32_t flags = 0;
  return Succeeded(Interface->ReadFlags(Interface, &flags)) ? flags : 0;
}

uint16_t EnumerateIdeSecurityDevices() {
  const std::vector<efi::Handle> handles = LocateHandles<HddSecurityProtocol>();
  if (std::ranges::equal(handles, gIdeSecurityDevices, {}, {}, &IdeSecurityDevice::Handle))
    return gIdeSecurityDeviceCount;
  std::vector<IdeSecurityDevice> drives;
  for (const efi::Handle handle : handles) {
    const auto known = std::ranges::find(gIdeSecurityDevices, handle, &IdeSecurityDevice::Handle);
    if (const auto drive =
            known != gIdeSecurityDevices.end() ? *known : DescribeDrive(handle, drives.size()))
      drives.push_back(*drive);
  }
  gIdeSecurityDevices = std::move(drives);
  return gIdeSecurityDeviceCount = static_cast<uint16_t>(gIdeSecurityDevices.size());
}

IdeSecurityDevice* GetIdeSecurityDevice(size_t index) {
  if (gIdeSecurityDevices.empty()) EnumerateIdeSecurityDevices();
  return index < gIdeSecurityDevices.size() ? &gIdeSecurityDevices[index] : nullptr;
}

std::optional<std::u16string> GetIdeDeviceModelName(efi::Handle drive) {
  const auto* security = HandleProtocol<HddSecurityProtocol>(drive);
  if (security == nullptr || security->Device == nullptr) return std::nullopt;
  return std::u16string(
      TrimTrailingBlanks(Widen(AsciiFromBytes(BytesOf(security->Device->Model)))));
}

Status UnlockIdeDevice(IdeSecurityDevice& drive, DriveRole role, std::u16string_view password) {
  const DrivePassword offered(role, password);
  if (Failed(drive.Interface->Unlock(drive.Interface, role, offered.Bytes())))
    return Status::AccessDenied;
  drive.Password = offered;
  drive.Locked = false;
  if (role == DriveRole::Master) drive.MasterUnlocked = true;
  return Status::Success;
}

Status SetIdeDevicePassword(size_t index, DriveRole role, std::u16string_view password) {
  IdeSecurityDevice* drive = GetIdeSecurityDevice(index);
  if (drive == nullptr) {
    ShowPasswordUnsupported();
    return Status::NotFound;
  }
  HddSecurityProtocol* security = drive->Interface;
  uint16_t status = 0;
  if (Failed(security->ReadStatus(security, &status))) return Status::DeviceError;
  if ((status & HddSecurityProtocol::kLocked) != 0) return Status::AccessDenied;

  const DrivePassword next(role, password);
  const Status result =
      password.empty()
          ? security->RemovePassword(security, drive->Password.Role(), drive->Password.Bytes())
          : security->SetPassword(security, role, next.Bytes(), 0);
  if (Failed(result)) return Status::AccessDenied;
  drive->Password = next;
  return Status::Success;
}

}  // namespace qorv
