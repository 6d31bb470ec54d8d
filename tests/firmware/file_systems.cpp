/*
 * Serves the UEFI file protocols from folders on the host. AttachVolume puts a Volume in a list
 * that outlives the test's code and installs its device path, Block IO and file system on one
 * handle. From there OpenVolume hands out the root as an OpenFile, and Open resolves further names
 * against the file it is called on. An OpenFile holds a path and a position but no host stream, so
 * reads and writes each open the host file anew. Whoever opened a file must end it with Close or
 * Delete, which free it.
 */
#include "tests/firmware/file_systems.h"

#include <algorithm>
#include <fstream>
#include <list>

#include "platform/byte_writer.h"
#include "platform/device_path.h"
#include "platform/efi/block_io.h"
#include "platform/efi/file_system.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/firmware.h"
#include "tests/firmware/internal.h"

namespace qorv::test {
namespace {

namespace fs = std::filesystem;
using efi::FileProtocol;

constexpr uint32_t kBlockSize = 512;

// The protocol is the base class, so OpenVolume can cast its `self` back to the Volume. Installed
// protocols point at the object and into Path, Media and Blocks, so a Volume must stay where it is
// once attached.
struct Volume : efi::SimpleFileSystemProtocol {
  VolumeOptions Options;
  fs::path Root;
  std::vector<uint8_t> Path;
  efi::BlockIoMedia Media;
  efi::BlockIoProtocol Blocks;

  // Counts the bytes of regular files, not whole blocks. The `min` keeps the result at 0, instead
  // of wrapping round, when a test puts more into the folder than Capacity.
  uint64_t FreeSpace() const {
    uint64_t used = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Root))
      used += entry.is_regular_file() ? entry.file_size() : 0;
    return Options.Capacity - std::min(used, Options.Capacity);
  }
};

// Position is a byte offset in a file, but in a folder it is the index of the entry that the next
// read returns.
struct OpenFile : FileProtocol {
  const Volume* Home;
  fs::path Path;
  bool Writable;
  uint64_t Position = 0;
};

// A list, because open files and installed protocols keep pointers to its elements, which a
// growing vector would move. It is not destroyed at exit.
auto& gVolumes = *new std::list<Volume>;

FileProtocol* NewOpenFile(const Volume& volume, fs::path path, bool writable);
OpenFile& Opened(FileProtocol* self) { return *static_cast<OpenFile*>(self); }

// Returns the host's own spelling of a name that matches but for case. Without a match it returns
// the name as given, so that Open can create it and SetInfo can rename to it.
fs::path Child(const fs::path& folder, const std::u16string& name) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (EqualsIgnoringAsciiCase(entry.path().filename().u16string(), name)) return entry.path();
  }
  return folder / name;
}

// Walks the name step by step: from the folder `\a`, `..\b` goes to the root and then to `b`. The
// last step need not exist, but each step has to start in an existing folder, so a missing folder
// midway gives nullopt. So does climbing above the root, which would otherwise reach the host's
// files outside the volume.
std::optional<fs::path> Resolve(const OpenFile& from, std::u16string_view name) {
  fs::path path = name.starts_with(u'\\') ? from.Home->Root : from.Path;
  while (!name.empty()) {
    const std::u16string step(name.substr(0, name.find(u'\\')));
    // Takes the step and its backslash. The last step has none: for `ab` this removes min(2, 3) =
    // 2 characters. A leading backslash yields an empty step, which is skipped below.
    name.remove_prefix(std::min(name.size(), step.size() + 1));
    if (step.empty() || step == u".") continue;
    const bool leavesVolume = step == u".." && path == from.Home->Root;
    if (leavesVolume || !fs::is_directory(path) || step.find_first_of(u"/:*?\"<>|") != step.npos)
      return std::nullopt;
    path = step == u".." ? path.parent_path() : Child(path, step);
  }
  return path;
}

Status EFIAPI Open(FileProtocol* self, FileProtocol** opened, const char16_t* name, uint64_t mode,
                   uint64_t attributes) {
  const Volume& volume = *Opened(self).Home;
  const bool writable = (mode & efi::kFileModeWrite) != 0;
  if (writable && volume.Options.ReadOnly) return Status::WriteProtected;
  const auto path = Resolve(Opened(self), name);
  if (!path) return Status::NotFound;
  if (!fs::exists(*path)) {
    if ((mode & efi::kFileModeCreate) == 0) return Status::NotFound;
    (attributes & efi::kFileDirectory) != 0 ? void(fs::create_directory(*path))
                                            : WriteHostFile(*path, {});
  }
  *opened = NewOpenFile(volume, *path, writable);
  return Status::Success;
}

Status EFIAPI Close(FileProtocol* self) {
  delete &Opened(self);
  return Status::Success;
}

Status EFIAPI Delete(FileProtocol* self) {
  // The overload with an error code returns false, rather than throwing, for a folder that still
  // has entries. The file is closed whatever the outcome, so the caller must not use it again.
  std::error_code error;
  const bool removed = Opened(self).Writable && fs::remove(Opened(self).Path, error);
  IgnoreStatus(Close(self));
  return removed ? Status::Success : Status::WarnDeleteFailure;
}

// The size field covers the structure and the name behind it. The fixed modification time keeps
// what the board shows the same from run to run.
Status Describe(const fs::path& path, size_t* size, void* buffer) {
  const std::u16string name = path.filename().u16string();
  const uint64_t length = fs::is_directory(path) ? 0 : fs::file_size(path);
  efi::FileInfo info{sizeof(info) + TerminatedBytes(name).size(), length, length};
  info.ModificationTime = {.Year = 2024, .Month = 3, .Day = 1, .Hour = 12};
  info.Attribute = fs::is_directory(path) ? efi::kFileDirectory : efi::kFileArchive;
  return CopyOut(ByteWriter().Write(info).Utf16String(name).Span(), size, buffer);
}

// Returns one entry for each call. The host lists a folder in no fixed order, so sorting is what
// makes Position mean the same entry from one call to the next, as long as the folder does not
// change. Past the last entry the result is empty, with a size of 0.
Status ReadEntry(OpenFile& folder, size_t* size, void* buffer) {
  std::vector<fs::path> entries(fs::directory_iterator(folder.Path), {});
  std::ranges::sort(entries);
  if (folder.Path != folder.Home->Root)
    entries.insert(entries.begin(), {folder.Path / ".", folder.Path / ".."});
  if (folder.Position >= entries.size()) return CopyOut({}, size, buffer);
  // A buffer that is too small returns here, before Position moves, so the caller can retry with
  // the size it was told and get the same entry.
  RETURN_IF_ERROR(Describe(entries[folder.Position], size, buffer));
  ++folder.Position;
  return Status::Success;
}

Status EFIAPI Read(FileProtocol* self, size_t* size, void* buffer) {
  OpenFile& file = Opened(self);
  if (fs::is_directory(file.Path)) return ReadEntry(file, size, buffer);
  // The count read shows where the file ends: at position 6 of a 10-byte file, a request for 8
  // bytes sets the size to 4, and the next one sets it to 0.
  std::ifstream in(file.Path, std::ios::binary);
  *size = in.seekg(static_cast<std::streamoff>(file.Position))
              .read(static_cast<char*>(buffer), static_cast<std::streamsize>(*size))
              .gcount();
  file.Position += *size;
  return Status::Success;
}

Status EFIAPI Write(FileProtocol* self, size_t* size, const void* buffer) {
  OpenFile& file = Opened(self);
  // Zeroes the caller's size first, so that each early return below reports nothing written.
  const size_t wanted = std::exchange(*size, 0);
  if (!file.Writable || fs::is_directory(file.Path)) return Status::AccessDenied;
  if (gFileWriteFault.Strikes()) return Status::DeviceError;
  // Overwriting takes no new space. With a file of 100 bytes and 50 free, a write at position 90
  // may be 60 bytes long but not 61.
  if (file.Position + wanted > fs::file_size(file.Path) + file.Home->FreeSpace())
    return Status::VolumeFull;
  // Opening with `in` as well as `out` keeps the present contents; `out` alone would truncate the
  // file.
  std::fstream out(file.Path, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>(file.Position))
      .write(static_cast<const char*>(buffer), static_cast<std::streamsize>(wanted));
  file.Position += * size = wanted;
  return Status::Success;
}

Status EFIAPI GetPosition(FileProtocol* self, uint64_t* position) {
  *position = Opened(self).Position;
  return Status::Success;
}

// A folder takes position 0 alone, which restarts its listing. For a file, UINT64_MAX means the
// end, ready for appending.
Status EFIAPI SetPosition(FileProtocol* self, uint64_t position) {
  if (fs::is_directory(Opened(self).Path) && position != 0) return Status::Unsupported;
  Opened(self).Position = position == UINT64_MAX ? fs::file_size(Opened(self).Path) : position;
  return Status::Success;
}

Status EFIAPI GetInfo(FileProtocol* self, const Guid* type, size_t* size, void* buffer) {
  if (*type == efi::FileInfo::kGuid) return Describe(Opened(self).Path, size, buffer);
  if (*type != efi::FileSystemInfo::kGuid) return Status::Unsupported;
  const Volume& volume = *Opened(self).Home;
  const VolumeOptions& options = volume.Options;
  const efi::FileSystemInfo info{sizeof(info) + TerminatedBytes(options.Label).size(),
                                 options.ReadOnly,
                                 {},
                                 options.Capacity,
                                 volume.FreeSpace(),
                                 kBlockSize};
  return CopyOut(ByteWriter().Write(info).Utf16String(options.Label).Span(), size, buffer);
}

// Only the size and the name can be changed.
Status EFIAPI SetInfo(FileProtocol* self, const Guid* type, size_t, const void* buffer) {
  if (*type != efi::FileInfo::kGuid) return Status::Unsupported;
  if (!Opened(self).Writable) return Status::AccessDenied;
  const auto* info = static_cast<const efi::FileInfo*>(buffer);
  fs::path& path = Opened(self).Path;
  // The name follows directly behind the fixed part of the structure. Child looks it up in the
  // same folder, so a name that differs just in case finds the file itself and is not refused as
  // taken.
  const fs::path renamed = Child(path.parent_path(), reinterpret_cast<const char16_t*>(info + 1));
  if (renamed != path && fs::exists(renamed)) return Status::AccessDenied;
  fs::rename(path, renamed);
  // Keeps this open file usable under its new name; the resize below needs the new path too.
  path = renamed;
  fs::resize_file(path, info->FileSize);
  return Status::Success;
}

FileProtocol* NewOpenFile(const Volume& volume, fs::path path, bool writable) {
  return new OpenFile{
      {1, Open, Close, Delete, Read, Write, GetPosition, SetPosition, GetInfo, SetInfo, Answer},
      &volume,
      std::move(path),
      writable};
}

Status EFIAPI OpenVolume(efi::SimpleFileSystemProtocol* self, FileProtocol** root) {
  const Volume& volume = *static_cast<Volume*>(self);
  *root = NewOpenFile(volume, volume.Root, !volume.Options.ReadOnly);
  return Status::Success;
}

Status EFIAPI ReadZeros(efi::BlockIoProtocol*, uint32_t, uint64_t, size_t size, void* buffer) {
  std::memset(buffer, 0, size);
  return Status::Success;
}

// `port` goes into both the USB or SATA node and the partition's GUID, so volumes with different
// ports get different paths. The default 64 MiB make a partition of 131072 blocks.
std::vector<uint8_t> PartitionPath(const VolumeOptions& options, uint8_t port) {
  using enum efi::DevicePathKind;
  constexpr uint8_t kGpt = 2;
  const bool usb = options.Attachment == Bus::Usb;
  auto path = AppendDevicePathNode({}, Acpi, ByteWriter().Le32(efi::kPciRootAcpiId).Le32(0).Span());
  path = AppendDevicePathNode(path, Pci, ByteWriter().U8(0).U8(usb ? 3 : 31).Span());
  path =
      usb ? AppendDevicePathNode(path, Usb, ByteWriter().U8(port).U8(0).Span())
          : AppendDevicePathNode(path, Sata, ByteWriter().Le16(port).Le16(0xFFFF).Le16(0).Span());
  return AppendDevicePathNode(path, HardDrive,
                              ByteWriter()
                                  .Le32(1)
                                  .Le64(0)
                                  .Le64(options.Capacity / kBlockSize)
                                  .Write(Guid{.Data1 = port})
                                  .U8(kGpt)
                                  .U8(kGpt)
                                  .Span());
}

}  // namespace

AttachedVolume AttachVolume(const std::string& name, const VolumeOptions& options) {
  // Filled in place rather than built and copied in, because Blocks points at Media within the
  // same object. The new element already counts in size(), so the first volume gets port 1.
  Volume& volume = gVolumes.emplace_back();
  volume.OpenVolume = OpenVolume;
  volume.Options = options;
  volume.Root = StateFolder() / name;
  volume.Path = PartitionPath(options, gVolumes.size());
  volume.Media = {.RemovableMedia = options.Attachment == Bus::Usb,
                  .MediaPresent = true,
                  .LogicalPartition = true,
                  .ReadOnly = options.ReadOnly,
                  .BlockSize = kBlockSize,
                  .LastBlock = options.Capacity / kBlockSize - 1};
  volume.Blocks = {1, &volume.Media, Answer, ReadZeros, Answer<Status::WriteProtected>, Answer};
  fs::create_directories(volume.Root);

  // The first installation makes the handle, and the next two add their protocols to it.
  efi::Handle handle = nullptr;
  IgnoreStatus(InstallProtocol(handle, efi::DevicePath::kGuid, volume.Path.data()));
  IgnoreStatus(InstallProtocol(handle, volume.Blocks));
  IgnoreStatus(InstallProtocol<efi::SimpleFileSystemProtocol>(handle, volume));
  return {handle, volume.Root};
}

}  // namespace qorv::test
