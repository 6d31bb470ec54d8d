#include "gui/runtime/device_backends.h"

#include <limits>

#include "platform/device_path.h"
#include "platform/efi/block_io.h"
#include "platform/efi/disk_io.h"
#include "platform/efi/load_file.h"
#include "platform/file.h"
#include "platform/handles.h"
#include "platform/hardware.h"
#include "platform/text.h"

namespace qorv {
namespace {

class FileSystemBackend final : public DeviceBackend {
 public:
  FileSystemBackend(File file, uint64_t size) : DeviceBackend(size), file_(std::move(file)) {}

  Status Read(uint64_t position, MutableByteSpan buffer) override {
    RETURN_IF_ERROR(file_.Seek(position));
    return file_.ReadExactly(buffer);
  }

 private:
  File file_;
};

Status LoadWholeFile(efi::Handle device, size_t& size, void* buffer) {
  auto* loader = HandleProtocol<efi::LoadFileProtocol>(device);
  if (!loader) return Status::NotFound;
  return loader->LoadFile(loader, AsDevicePath(DevicePathOf(device)), false, &size, buffer);
}

class LoadFileBackend final : public DeviceBackend {
 public:
  LoadFileBackend(efi::Handle device, uint64_t size) : DeviceBackend(size), device_(device) {}

  bool HasPosition() const override { return false; }
  Status Read(uint64_t /*position*/, MutableByteSpan buffer) override {
    size_t size = buffer.size();
    return LoadWholeFile(device_, size, buffer.data());
  }

 private:
  efi::Handle device_;
};

class DiskBackend final : public DeviceBackend {
 public:
  DiskBackend(efi::DiskIoProtocol& disk, uint32_t mediaId, uint64_t offset, uint64_t size)
      : DeviceBackend(size), disk_(disk), mediaId_(mediaId), offset_(offset) {}

  Status Read(uint64_t position, MutableByteSpan buffer) override {
    return disk_.ReadDisk(&disk_, mediaId_, offset_ + position, buffer.size(), buffer.data());
  }

 private:
  efi::DiskIoProtocol& disk_;
  uint32_t mediaId_;
  uint64_t offset_;
};

class MemoryBackend final : public DeviceBackend {
 public:
  MemoryBackend(uint64_t address, uint64_t size) : DeviceBackend(size), address_(address) {}

  Status Read(uint64_t position, MutableByteSpan buffer) override {
    for (uint8_t& byte : buffer) byte = ReadPhysical8(address_ + position++);
    return Status::Success;
  }

 private:
  uint64_t address_;
};

// The size of a stretch of a space; nothing when it does not lie inside.
std::optional<uint64_t> FitStretch(uint64_t start, uint64_t length, uint64_t spaceSize) {
  if (start > spaceSize || length > spaceSize - start) return std::nullopt;
  return length != 0 ? length : spaceSize - start;
}

}  // namespace

std::unique_ptr<DeviceBackend> OpenFileSystemBackend(efi::Handle volume, std::string_view path,
                                                     DeviceAccess access) {
  const OpenMode mode = access == DeviceAccess::Read ? OpenMode::Read : OpenMode::Update;
  File root;
  File file;
  if (Failed(File::OpenRoot(volume, root)) ||
      Failed(root.Open(Widen(path.empty() ? "\\" : path), mode, file))) {
    return nullptr;
  }
  const std::optional<FileDetails> details = file.Details();
  return details ? std::make_unique<FileSystemBackend>(std::move(file), details->Size) : nullptr;
}

std::unique_ptr<DeviceBackend> OpenLoadFileBackend(efi::Handle device) {
  size_t size = 0;
  const bool toldSize = LoadWholeFile(device, size, nullptr) == Status::BufferTooSmall;
  return std::make_unique<LoadFileBackend>(device, toldSize ? size : 0);
}

std::unique_ptr<DeviceBackend> OpenDiskBackend(efi::Handle disk, uint64_t offset, uint64_t length) {
  const auto* blocks = HandleProtocol<efi::BlockIoProtocol>(disk);
  auto* bytes = HandleProtocol<efi::DiskIoProtocol>(disk);
  if (!blocks || !bytes) return nullptr;
  const efi::BlockIoMedia& media = *blocks->Media;
  uint64_t diskSize = 0;
  if (__builtin_mul_overflow(media.LastBlock + 1, media.BlockSize, &diskSize)) return nullptr;
  const std::optional<uint64_t> size = FitStretch(offset, length, diskSize);
  return size ? std::make_unique<DiskBackend>(*bytes, media.MediaId, offset, *size) : nullptr;
}

std::unique_ptr<DeviceBackend> OpenMemoryBackend(uint64_t address, uint64_t length) {
  const auto size = FitStretch(address, length, std::numeric_limits<uint64_t>::max());
  return size ? std::make_unique<MemoryBackend>(address, *size) : nullptr;
}

}  // namespace qorv
