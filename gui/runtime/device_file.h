#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "gui/runtime/device_backends.h"

namespace qorv {

enum class SeekOrigin : uint32_t { Start = 0, Current = 1, End = 2 };

// An open file, device or stretch of memory. It closes with its owner. Every operation refuses one
// whose signatures have been overwritten.
struct DeviceFile {
  static constexpr uint32_t kLeadingSignature = 'A' | 'F' << 8 | 'M' << 16 | 'K' << 24;
  static constexpr uint32_t kTrailingSignature = 'V' | 'Z' << 8 | 'M' << 16 | 'D' << 24;

  uint32_t LeadingSignature = kLeadingSignature;
  std::unique_ptr<DeviceBackend> Backend;
  uint64_t Position = 0;
  uint32_t TrailingSignature = kTrailingSignature;
};

// Null when the name leads nowhere. Indexes count the handles of a kind, in the firmware's order;
// the other numbers are hexadecimal, and a length of 0 reaches to the end.
//
//   fs1:\path  label:\path     a file; the label may be shortened, and "_" stands for a space
//   fv0:name[:section type]    a firmware file by GUID or name; type 0 is the whole file
//   fv0:                       a whole firmware volume
//   b2:offset:length           a stretch of a block device
//   l0:                        what a Load File device gives
//   a:address:length           a stretch of memory
std::unique_ptr<DeviceFile> OpenDeviceFile(std::string_view name, DeviceAccess access,
                                           efi::SectionType defaultSection = efi::SectionType::All);

uint64_t GetDeviceFileSize(const DeviceFile& file);

// The offset must be 0 when it counts from the end.
Status SeekDeviceFile(DeviceFile& file, uint64_t offset, SeekOrigin origin);

// Fills the whole buffer, or fails. A Load File device is read whole, and has no position.
Status ReadDeviceFile(DeviceFile& file, MutableByteSpan buffer);

Status CloseDeviceFile(std::unique_ptr<DeviceFile> file);

// Where a seek leads; nothing when that is beyond the size or the origin is unknown.
std::optional<uint64_t> FindSeekTarget(uint64_t position, uint64_t size, uint64_t offset,
                                       SeekOrigin origin);

}  // namespace qorv
