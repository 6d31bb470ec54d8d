#include "setupapp/tools/volumes.h"

#include <algorithm>

#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace qorv {

VolumeList gVolumeList;

namespace {

constexpr int kMegabyteShift = 20;
// As many as a list can show. It also ends the listing of a folder that is damaged into a loop.
constexpr size_t kMostFolderEntries = UINT16_MAX;
constexpr std::u16string_view kDraftSuffix = u".part";

VolumeRecord DescribeVolume(efi::Handle handle, size_t index, size_t usbOrdinal) {
  const std::u16string name = Format(u"fs%d:\\", index);
  File root;
  const auto details = Succeeded(File::OpenRoot(handle, root)) ? root.Volume() : std::nullopt;
  if (!details) return {handle, name, name, name};
  const uint64_t megabytes = details->Size >> kMegabyteShift;
  return {handle, name, Format(u"%s [%d MB]", name, megabytes),
          Format(u"fs%d:\\ [USB %d MB]", usbOrdinal, megabytes)};
}

std::u16string_view WithoutLeading(std::u16string_view text, char16_t character) {
  return text.substr(std::min(text.find_first_not_of(character), text.size()));
}

// Leaves the new file open, or deletes what there is of it.
Status WriteNewFile(const VolumeList& list, std::u16string_view path, ByteSpan contents,
                    File& file) {
  Status status = OpenVolumeFile(list, path, OpenMode::Replace, file);
  if (status == Status::VolumeFull || status == Status::BadBufferSize) return status;
  if (Failed(status)) return Status::Unsupported;
  status = file.Write(contents);
  if (Succeeded(status)) status = file.Flush();
  if (Failed(status)) IgnoreStatus(file.Delete());
  return status == Status::Unsupported ? Status::DeviceError : status;
}

// The older file goes only when its successor is complete.
Status ReplaceFile(const VolumeList& list, std::u16string_view path, ByteSpan contents,
                   File& older) {
  const auto details = older.Details();
  if (!details || details->IsDirectory()) return Status::AccessDenied;
  File draft;
  RETURN_IF_ERROR(WriteNewFile(list, Format(u"%s%s", path, kDraftSuffix), contents, draft));
  if (const Status status = older.Delete(); Failed(status)) {
    IgnoreStatus(draft.Delete());
    return status;
  }
  RETURN_IF_ERROR(draft.Rename(path.substr(path.rfind(u'\\') + 1)));
  RETURN_IF_ERROR(draft.Flush());
  return draft.Close();
}

}  // namespace

bool IsUsbVolumePath(ByteSpan devicePath) {
  bool usb = false;
  for (const DevicePathNode& node : DevicePathNodes(devicePath)) {
    if (node.Kind == efi::DevicePathKind::CdRom) return false;
    if (node.Kind == efi::DevicePathKind::Usb) {
      usb = true;
    } else if (node.Type() == efi::DevicePathType::Messaging) {
      break;
    }
  }
  return usb;
}

VolumeList EnumerateVolumes() {
  VolumeList list;
  for (const efi::Handle handle : LocateHandles<efi::SimpleFileSystemProtocol>()) {
    const size_t index = list.Volumes.size();
    list.Volumes.push_back(DescribeVolume(handle, index, list.UsbToVolume.size()));
    if (IsUsbVolumePath(DevicePathOf(handle))) list.UsbToVolume.push_back(index);
  }
  return list;
}

Status RefreshVolumeList() {
  gVolumeList = EnumerateVolumes();
  return gVolumeList.Volumes.empty() ? Status::Unsupported : Status::Success;
}

void FreeVolumeList() { gVolumeList = {}; }

uint64_t ParseVolumeNumber(std::u16string_view path) {
  for (const char16_t skipped : {u'f', u's', u' '}) path = WithoutLeading(path, skipped);
  uint64_t number = 0;
  for (const char16_t digit : path) {
    if (!IsDecimalDigit(digit)) break;
    if (__builtin_mul_overflow(number, 10, &number) ||
        __builtin_add_overflow(number, digit - u'0', &number)) {
      return UINT64_MAX;
    }
  }
  return number;
}

Status OpenVolumeFile(const VolumeList& list, std::u16string_view path, OpenMode mode, File& file) {
  if (path.size() > kLongestVolumePath) return Status::BadBufferSize;
  const uint64_t volume = ParseVolumeNumber(path);
  const size_t start = path.find(u'\\');
  if (volume >= list.Volumes.size() || start == path.npos) return Status::NotFound;
  File root;
  RETURN_IF_ERROR(File::OpenRoot(list.Volumes[volume].Handle, root));
  return root.Open(path.substr(start), mode, file);
}

Status ReadWholeFile(const VolumeList& list, std::u16string_view path, uint64_t limit,
                     Buffer& contents) {
  File file;
  RETURN_IF_ERROR(OpenVolumeFile(list, path, OpenMode::Read, file));
  return file.ReadAll(contents, limit);
}

Status WriteWholeFile(const VolumeList& list, std::u16string_view path, ByteSpan contents) {
  File file;
  const Status older = OpenVolumeFile(list, path, OpenMode::Update, file);
  if (Succeeded(older)) return ReplaceFile(list, path, contents, file);
  if (older == Status::BadBufferSize) return older;
  if (older != Status::NotFound) return Status::Unsupported;
  RETURN_IF_ERROR(WriteNewFile(list, path, contents, file));
  return file.Close();
}

std::optional<DirectoryListing> ListDirectory(const VolumeList& list, std::u16string_view folder,
                                              const ExtensionPair& extensions) {
  File directory;
  if (Failed(OpenVolumeFile(list, folder, OpenMode::Read, directory))) return std::nullopt;
  DirectoryListing listing;
  for (size_t count = 0; count < kMostFolderEntries; ++count) {
    auto entry = directory.NextEntry();
    if (!entry) break;
    const auto isInName = [&](std::u16string_view extension) {
      return entry->Name.find(extension) != std::u16string::npos;
    };
    if (entry->IsDirectory() ? entry->Name != u"." : std::ranges::any_of(extensions, isInName)) {
      listing.push_back(std::move(*entry));
    }
  }
  return listing;
}

}  // namespace qorv
