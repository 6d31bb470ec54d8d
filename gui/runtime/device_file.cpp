#include "gui/runtime/device_file.h"

#include <tuple>

#include "gui/runtime/device_name.h"
#include "platform/efi/block_io.h"
#include "platform/efi/load_file.h"
#include "platform/file.h"
#include "platform/handles.h"

namespace qorv {
namespace {

bool IsIntact(const DeviceFile& file) {
  return file.LeadingSignature == DeviceFile::kLeadingSignature &&
         file.TrailingSignature == DeviceFile::kTrailingSignature;
}

// Null unless the device's name has the prefix and the index of a handle with the protocol.
template <class Protocol>
efi::Handle FindDevice(std::string_view device, std::string_view prefix) {
  const std::optional<size_t> index = FindDeviceIndex(device);
  if (!index || !StartsWithIgnoringCase(device, prefix)) return nullptr;
  const std::vector<efi::Handle> handles = LocateHandles<Protocol>();
  return *index < handles.size() ? handles[*index] : nullptr;
}

efi::Handle FindVolumeByLabel(std::string_view device) {
  for (const efi::Handle volume : LocateHandles<efi::SimpleFileSystemProtocol>()) {
    File root;
    if (Failed(File::OpenRoot(volume, root))) continue;
    const std::optional<VolumeDetails> details = root.Volume();
    if (details && MatchesVolumeLabel(device, details->Label)) return volume;
  }
  return nullptr;
}

std::unique_ptr<DeviceBackend> OpenBackend(std::string_view device, std::string_view path,
                                           DeviceAccess access, efi::SectionType defaultSection) {
  // A stick labelled "fs0backup" must not stand in for the first volume.
  efi::Handle volume = IsFileSystemName(device) ? nullptr : FindVolumeByLabel(device);
  if (!volume) volume = FindDevice<efi::SimpleFileSystemProtocol>(device, "fs");
  if (volume) return OpenFileSystemBackend(volume, path, access);

  if (const efi::Handle handle = FindDevice<efi::FirmwareVolume2Protocol>(device, "fv")) {
    return OpenFirmwareVolumeBackend(handle, path, defaultSection);
  }
  if (const efi::Handle handle = FindDevice<efi::LoadFileProtocol>(device, "l")) {
    return OpenLoadFileBackend(handle);
  }

  const std::optional<uint64_t> start = ParseHexField(TakeField(path));
  const std::optional<uint64_t> length = ParseHexField(path);
  if (!start || !length) return nullptr;
  if (const efi::Handle handle = FindDevice<efi::BlockIoProtocol>(device, "b")) {
    return OpenDiskBackend(handle, *start, *length);
  }
  return StartsWithIgnoringCase(device, "a") ? OpenMemoryBackend(*start, *length) : nullptr;
}

}  // namespace

std::unique_ptr<DeviceFile> OpenDeviceFile(std::string_view name, DeviceAccess access,
                                           efi::SectionType defaultSection) {
  // A name without a device would be relative, but there is no current directory.
  if (name.find(':') == name.npos) return nullptr;
  const std::string_view device = TakeField(name);
  auto file = std::make_unique<DeviceFile>();
  file->Backend = OpenBackend(device, name, access, defaultSection);
  return file->Backend ? std::move(file) : nullptr;
}

uint64_t GetDeviceFileSize(const DeviceFile& file) {
  return IsIntact(file) ? file.Backend->GetSize() : 0;
}

std::optional<uint64_t> FindSeekTarget(uint64_t position, uint64_t size, uint64_t offset,
                                       SeekOrigin origin) {
  if (origin > SeekOrigin::End) return std::nullopt;
  const uint64_t base = origin == SeekOrigin::Start     ? 0
                        : origin == SeekOrigin::Current ? position
                                                        : size;
  if (offset > size - base) return std::nullopt;
  return base + offset;
}

Status SeekDeviceFile(DeviceFile& file, uint64_t offset, SeekOrigin origin) {
  if (!IsIntact(file)) return Status::InvalidParameter;
  if (!file.Backend->HasPosition() || (origin == SeekOrigin::End && offset != 0)) {
    return Status::Unsupported;
  }
  const auto target = FindSeekTarget(file.Position, file.Backend->GetSize(), offset, origin);
  if (!target) return Status::NotFound;
  file.Position = *target;
  return Status::Success;
}

Status ReadDeviceFile(DeviceFile& file, MutableByteSpan buffer) {
  if (!IsIntact(file)) return Status::InvalidParameter;
  if (buffer.size() > file.Backend->GetSize() - file.Position) return Status::EndOfFile;
  RETURN_IF_ERROR(file.Backend->Read(file.Position, buffer));
  if (file.Backend->HasPosition()) file.Position += buffer.size();
  return Status::Success;
}

Status CloseDeviceFile(std::unique_ptr<DeviceFile> file) {
  if (file && IsIntact(*file)) return Status::Success;
  // What lies between damaged signatures cannot be trusted to close itself.
  if (file) std::ignore = file->Backend.release();
  return Status::InvalidParameter;
}

}  // namespace qorv
