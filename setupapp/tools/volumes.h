// The file-system volumes, and files on them by paths such as fs1:\BIOS\NEW.CAP.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"

namespace qorv {

// In characters, without the terminator. A longer path is refused, never cut.
inline constexpr size_t kLongestVolumePath = 349;

struct VolumeRecord {
  efi::Handle Handle;
  std::u16string Name;      // "fs3:\", with which every path on the volume begins
  std::u16string Label;     // "fs3:\ [7640 MB]"
  std::u16string UsbLabel;  // "fs0:\ [USB 7640 MB]", which counts USB volumes only
};

struct VolumeList {
  std::vector<VolumeRecord> Volumes;
  std::vector<size_t> UsbToVolume;  // The indices of the USB volumes.
};

// The volumes that are there now, in the firmware's order.
VolumeList EnumerateVolumes();
// Whether a volume with this device path is on a USB drive other than an optical one.
bool IsUsbVolumePath(ByteSpan devicePath);

// The list of the tool whose page is open. Whatever can run over such a page enumerates for itself.
extern VolumeList gVolumeList;
// Unsupported when there is no volume.
Status RefreshVolumeList();
void FreeVolumeList();

// 0 without digits, and all ones when the number is too large.
uint64_t ParseVolumeNumber(std::u16string_view path);

Status OpenVolumeFile(const VolumeList& list, std::u16string_view path, OpenMode mode, File& file);
// BadBufferSize when the file is larger than `limit`.
Status ReadWholeFile(const VolumeList& list, std::u16string_view path, uint64_t limit,
                     Buffer& contents);
// Creates or replaces the file. A failure leaves the volume as it was, with any older file of that
// name. Unsupported means that the volume does not let the file be created.
Status WriteWholeFile(const VolumeList& list, std::u16string_view path, ByteSpan contents);

using DirectoryListing = std::vector<FileDetails>;
using ExtensionPair = std::array<std::u16string_view, 2>;

// The folders other than ".", and the files whose names contain one of the extensions anywhere.
std::optional<DirectoryListing> ListDirectory(const VolumeList& list, std::u16string_view folder,
                                              const ExtensionPair& extensions);

}  // namespace qorv
