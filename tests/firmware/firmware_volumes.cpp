// Firmware volumes without compressed sections, and the dispatcher.

#include <algorithm>
#include <list>

#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/firmware_volume.h"
#include "platform/handles.h"
#include "tests/firmware/internal.h"

namespace qorv::test {
namespace {

using efi::FirmwareFileType;
using Protocol = efi::FirmwareVolume2Protocol;

constexpr size_t kHeaderLengthOffset = 48;
constexpr size_t kFileHeaderSize = 24;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionHeaderSize = 4;
constexpr size_t kSectionAlignment = 4;

// Contents is a view into the image given to ProcessFirmwareVolume, which therefore has to outlive
// the volume.
struct VolumeFile {
  Guid Name;
  FirmwareFileType Type;
  ByteSpan Contents;
  bool Dispatched = false;
};

struct Volume : Protocol {
  std::vector<VolumeFile> Files;
  std::vector<uint8_t> Path;
  efi::Handle Handle = nullptr;
};

// A list keeps each Volume at a fixed address, which matters because the installed protocol is the
// Volume itself.
auto& gVolumes = *new std::list<Volume>;

// Reads file after file until the reader runs out of image, and drops the file that did not fit.
// Filler of 0xFF bytes ends the walk too: it reads as a size of 0xFFFFFF, more than an image below
// 16 MiB can hold.
std::vector<VolumeFile> ParseFiles(ByteSpan image) {
  ByteReader in(image);
  in.Seek(kHeaderLengthOffset);
  in.Seek(in.Le16());
  std::vector<VolumeFile> files;
  for (;;) {
    // Files start at multiples of 8 from the start of the image: one that ends at offset 102 is
    // followed by a header at 104.
    in.Seek(AlignUp(in.Position(), kFileAlignment));
    const auto name = in.Read<Guid>();
    in.Le16();  // checksums
    const auto type = in.Read<FirmwareFileType>();
    in.U8();  // attributes
    const uint32_t size = in.Le24();
    in.U8();  // state
    // The stored size includes the 24-byte header just read, so only the remainder is contents.
    const ByteSpan contents = in.Bytes(size - kFileHeaderSize);
    if (!in.Ok()) return files;
    files.push_back({name, type, contents});
  }
}

const std::vector<VolumeFile>& FilesOf(const Protocol* self) {
  return static_cast<const Volume*>(self)->Files;
}

const VolumeFile* FindFile(const Protocol* self, const Guid& name) {
  const auto file = std::ranges::find(FilesOf(self), name, &VolumeFile::Name);
  return file != FilesOf(self).end() ? &*file : nullptr;
}

// Answers in one of three ways. Without `buffer` it reports just the size; with a pointer to null
// it allocates the buffer from the pool; otherwise it fills the caller's own. Contents of 100
// bytes with room for 40 give WarnBufferTooSmall and a size of 100.
Status Deliver(ByteSpan contents, void** buffer, size_t* size) {
  const size_t room = std::exchange(*size, contents.size());
  if (buffer == nullptr) return Status::Success;
  if (*buffer == nullptr) return PoolOut(contents, buffer);
  CopyBytes({static_cast<uint8_t*>(*buffer), room}, contents);
  return room < contents.size() ? Status::WarnBufferTooSmall : Status::Success;
}

Status EFIAPI ReadFile(const Protocol* self, const Guid* name, void** buffer, size_t* size,
                       FirmwareFileType* type, uint32_t*, uint32_t*) {
  const VolumeFile* file = FindFile(self, *name);
  if (file == nullptr) return Status::NotFound;
  *type = file->Type;
  return Deliver(file->Contents, buffer, size);
}

// `instance` counts from 0 among the sections of the wanted type, so 1 asks for the second of
// them. Sections nested in others are not searched, and raw files have no sections to walk.
Status EFIAPI ReadSection(const Protocol* self, const Guid* name, efi::SectionType wanted,
                          size_t instance, void** buffer, size_t* size, uint32_t*) {
  const VolumeFile* file = FindFile(self, *name);
  if (file == nullptr || file->Type == FirmwareFileType::Raw) return Status::NotFound;
  // Sections are aligned to 4 bytes from the start of the file's contents: after one of 7 bytes,
  // the next starts at 8.
  for (ByteReader in(file->Contents);; in.Seek(AlignUp(in.Position(), kSectionAlignment))) {
    const uint32_t length = in.Le24();
    const auto type = in.Read<efi::SectionType>();
    const ByteSpan contents = in.Bytes(length - kSectionHeaderSize);
    if (!in.Ok()) return Status::NotFound;
    // The order of the tests matters: `instance` may go down only for a section of the wanted
    // type.
    if (type == wanted && instance-- == 0) return Deliver(contents, buffer, size);
  }
}

// The caller's key is the index of the next file and must be 0 before the first call. `type` is a
// filter on the way in and the found file's type on the way out, so a caller that wants All has to
// set it again before each call.
Status EFIAPI GetNextFile(const Protocol* self, void* key, FirmwareFileType* type, Guid* name,
                          uint32_t*, size_t* size) {
  for (auto& index = *static_cast<size_t*>(key); index < FilesOf(self).size();) {
    // Advances the caller's key through the reference, before the type is compared; a file that is
    // passed over would otherwise be looked at forever.
    const VolumeFile& file = FilesOf(self)[index++];
    if (*type != FirmwareFileType::All && *type != file.Type) continue;
    *type = file.Type;
    *name = file.Name;
    *size = file.Contents.size();
    return Status::Success;
  }
  return Status::NotFound;
}

Status EFIAPI ProcessFirmwareVolume(const void* image, size_t size, efi::Handle* handle) {
  Volume& volume = gVolumes.emplace_back();
  volume.GetVolumeAttributes = Answer<Status::Unsupported>;
  volume.ReadFile = ReadFile;
  volume.ReadSection = ReadSection;
  volume.GetNextFile = GetNextFile;
  volume.KeySize = sizeof(size_t);
  volume.Files = ParseFiles({static_cast<const uint8_t*>(image), size});
  // The count includes this volume, so the first one gets 1 and no two device paths are the same.
  const Guid name{.Data1 = static_cast<uint32_t>(gVolumes.size())};
  volume.Path = AppendDevicePathNode({}, efi::DevicePathKind::FirmwareVolume, BytesOf(name));
  // The volume's handle is still null here, so this installation creates it and the one below adds
  // to it.
  RETURN_IF_ERROR(InstallProtocol(volume.Handle, efi::DevicePath::kGuid, volume.Path.data()));
  *handle = volume.Handle;
  return InstallProtocol<Protocol>(volume.Handle, volume);
}

// The only driver that the host's volumes hold is ours.
Status EFIAPI Dispatch() {
  // Starts at most one driver a call, and NotFound tells the caller that none is left. The driver
  // is marked before it runs, so a Dispatch from within it does not start it again.
  for (Volume& volume : gVolumes) {
    const auto driver =
        std::ranges::find(volume.Files, FirmwareFileType::Driver, &VolumeFile::Type);
    if (driver == volume.Files.end() || std::exchange(driver->Dispatched, true)) continue;
    DispatchSetupDriver(volume.Handle, driver->Name);
    return Status::Success;
  }
  return Status::NotFound;
}

}  // namespace

void AddVolumeServices(efi::DxeServices& services) {
  services.ProcessFirmwareVolume = ProcessFirmwareVolume;
  services.Dispatch = Dispatch;
}

}  // namespace qorv::test
