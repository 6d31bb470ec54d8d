#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/bytes.h"
#include "platform/efi/firmware_volume.h"

namespace qorv {

enum class DeviceAccess { Read, ReadWrite };

// Where a device file's bytes come from.
class DeviceBackend {
 public:
  explicit DeviceBackend(uint64_t size) : size_(size) {}
  virtual ~DeviceBackend() = default;

  uint64_t GetSize() const { return size_; }
  virtual bool HasPosition() const { return true; }
  // The stretch lies within the size.
  virtual Status Read(uint64_t position, MutableByteSpan buffer) = 0;

 private:
  uint64_t size_;
};

// Each gives null when what it is asked for is not there. A length of 0 reaches to the end.
std::unique_ptr<DeviceBackend> OpenFileSystemBackend(efi::Handle volume, std::string_view path,
                                                     DeviceAccess access);
std::unique_ptr<DeviceBackend> OpenFirmwareVolumeBackend(efi::Handle volume, std::string_view path,
                                                         efi::SectionType defaultSection);
std::unique_ptr<DeviceBackend> OpenLoadFileBackend(efi::Handle device);
std::unique_ptr<DeviceBackend> OpenDiskBackend(efi::Handle disk, uint64_t offset, uint64_t length);
std::unique_ptr<DeviceBackend> OpenMemoryBackend(uint64_t address, uint64_t length);

}  // namespace qorv
