#include "tests/firmware/images.h"

#include <map>

#include "driver/entry.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/loaded_image.h"
#include "platform/event.h"
#include "platform/file.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "platform/volume_section.h"
#include "tests/firmware/firmware.h"
#include "tests/firmware/internal.h"

namespace qorv::test {
namespace {

struct Program {
  ImageEntry Entry;
  Status Verdict;
};

struct Image {
  efi::LoadedImageProtocol Loaded;
  std::vector<uint8_t> FilePath;
  ImageEntry Entry;
  bool IsBootOption;
};

auto& gPrograms = *new std::map<std::string, Program, std::less<>>;
auto& gImages = *new std::map<efi::Handle, std::unique_ptr<Image>>;
std::optional<Status> gSetupDriverStatus;

efi::Handle AddImage(efi::Handle device, ByteSpan filePath, ImageEntry entry) {
  auto image = std::make_unique<Image>();
  image->FilePath.assign(filePath.begin(), filePath.end());
  image->Entry = std::move(entry);
  image->Loaded = {
      .System = gSystemTable, .DeviceHandle = device, .FilePath = AsDevicePath(image->FilePath)};
  efi::Handle handle = nullptr;
  IgnoreStatus(InstallProtocol(handle, image->Loaded));
  gImages[handle] = std::move(image);
  return handle;
}

// The device with that protocol on the path, or null; `path` becomes what lies behind it.
template <typename Protocol>
efi::Handle Resolve(const efi::DevicePath*& path) {
  efi::Handle device = nullptr;
  return Succeeded(gBootServices->LocateDevicePath(&Protocol::kGuid, &path, &device)) ? device
                                                                                      : nullptr;
}

Status ReadFromFileSystem(efi::Handle device, ByteSpan path, Buffer& contents) {
  File file;
  RETURN_IF_ERROR(File::OpenRoot(device, file));
  for (const DevicePathNode& node : DevicePathNodes(path)) {
    if (node.Kind != efi::DevicePathKind::FilePath) return Status::NotFound;
    RETURN_IF_ERROR(file.Open(Utf16FromBytes(node.Data()), OpenMode::Read, file));
  }
  return file.ReadAll(contents, UINT32_MAX);
}

Status ReadFromVolume(efi::Handle device, ByteSpan path, Buffer& contents) {
  const auto node = FindDevicePathNode(path, efi::DevicePathKind::FirmwareFile);
  if (!node) return Status::NotFound;
  return ReadVolumeSection(*HandleProtocol<efi::FirmwareVolume2Protocol>(device),
                           ByteReader(node->Data()).Read<Guid>(), efi::SectionType::Pe32, 0,
                           contents);
}

Status ReadImageFile(const efi::DevicePath*& path, efi::Handle& device, Buffer& contents) {
  if ((device = Resolve<efi::FirmwareVolume2Protocol>(path)))
    return ReadFromVolume(device, DevicePathBytes(path), contents);
  if ((device = Resolve<efi::SimpleFileSystemProtocol>(path)))
    return ReadFromFileSystem(device, DevicePathBytes(path), contents);
  return Status::NotFound;
}

Status EFIAPI LoadImage(bool bootPolicy, efi::Handle, const efi::DevicePath* path,
                        const void* source, size_t size, efi::Handle* handle) {
  efi::Handle device = nullptr;
  Buffer file;
  ByteSpan contents(static_cast<const uint8_t*>(source), size);
  if (source == nullptr) {
    if (path == nullptr || Failed(ReadImageFile(path, device, file))) return Status::NotFound;
    contents = file;
  }
  const auto program = gPrograms.find(AsciiFromBytes(contents));
  if (program == gPrograms.end()) return Status::Unsupported;
  const Status verdict = program->second.Verdict;
  // An image that fails verification is loaded all the same, and must be unloaded.
  if (Failed(verdict) && verdict != Status::SecurityViolation) return verdict;
  *handle =
      AddImage(device, DevicePathBytes(path), Failed(verdict) ? nullptr : program->second.Entry);
  gImages[*handle]->IsBootOption = bootPolicy;
  return verdict;
}

Status DropImage(efi::Handle handle) {
  const auto image = gImages.extract(handle);
  return UninstallProtocol(handle, image.mapped()->Loaded);
}

Status EFIAPI UnloadImage(efi::Handle handle) {
  if (!gImages.contains(handle)) return Status::InvalidParameter;
  if (const auto unload = gImages[handle]->Loaded.Unload) RETURN_IF_ERROR(unload(handle));
  return DropImage(handle);
}

Status EFIAPI StartImage(efi::Handle handle, size_t* exitDataSize, char16_t** exitData) {
  if (!gImages.contains(handle)) return Status::InvalidParameter;
  const ImageEntry entry = std::exchange(gImages[handle]->Entry, nullptr);
  if (!entry) Violation("starting an image that was refused, or started before");
  if (exitDataSize != nullptr) *exitDataSize = 0;
  if (exitData != nullptr) *exitData = nullptr;
  const Status status = entry(handle);
  if (Failed(status) || gImages[handle]->IsBootOption) IgnoreStatus(DropImage(handle));
  return status;
}

Status EFIAPI ExitBootServices(efi::Handle, size_t) {
  return SignalEventGroup(efi::kExitBootServicesGroup);
}

}  // namespace

void AddImageServices(efi::BootServices& services) {
  services.LoadImage = LoadImage;
  services.StartImage = StartImage;
  services.UnloadImage = UnloadImage;
  services.ExitBootServices = ExitBootServices;
}

void DispatchSetupDriver(efi::Handle volume, const Guid& file) {
  static auto& strings = *new std::vector(ReadHostFile(BuildPath("generated/setup_strings.hii")));
  efi::Handle image =
      AddImage(volume, AppendDevicePathNode({}, efi::DevicePathKind::FirmwareFile, BytesOf(file)),
               SetupMain);
  IgnoreStatus(InstallProtocol(image, efi::HiiPackageList::kGuid, strings.data()));
  gSetupDriverStatus = StartImage(image, nullptr, nullptr);
}

std::vector<uint8_t> HostImage(const std::string& name, ImageEntry entry, Status verdict) {
  const std::string contents = "MZ host image: " + name;
  gPrograms[contents] = {std::move(entry), verdict};
  return {contents.begin(), contents.end()};
}

efi::Handle NewImageHandle() { return AddImage(nullptr, BytesOf(efi::kEndDevicePath), nullptr); }

size_t LoadedImageCount() { return gImages.size(); }

std::optional<Status> SetupDriverStatus() { return gSetupDriverStatus; }

}  // namespace qorv::test
