#include "engine/boot/image_loading.h"

#include "engine/boot/short_paths.h"
#include "engine/post/secure_boot_violation.h"
#include "engine/startup/entry.h"
#include "engine/util/device_paths.h"
#include "forms/driver_health.h"
#include "platform/device_path.h"
#include "platform/efi/block_io.h"
#include "platform/efi/file_system.h"
#include "platform/efi/load_option.h"
#include "platform/handles.h"
#include "platform/pool.h"

namespace qorv {
namespace {

Status LoadOrShowViolation(ByteSpan path, efi::Handle& image) {
  const Status status = TryLoadImage(path, image);
  if (Failed(status)) ShowSecureBootViolationEx(status);
  return status;
}

// A path that goes on to name a file stands for that file alone.
efi::Handle FindFileSystemAtEnd(ByteSpan path) {
  ByteSpan rest;
  const efi::Handle volume = LocateDevicePath(efi::SimpleFileSystemProtocol::kGuid, path, &rest);
  return DevicePathNodes(rest).empty() ? volume : nullptr;
}

// A drive notices a new medium only when it is read.
void ProbeMedium(efi::Handle volume) {
  auto* blockIo = HandleProtocol<efi::BlockIoProtocol>(volume);
  if (blockIo == nullptr) return;
  if (Buffer block = Buffer::Allocate(blockIo->Media->BlockSize)) {
    IgnoreStatus(
        blockIo->ReadBlocks(blockIo, blockIo->Media->MediaId, 0, block.size(), block.data()));
  }
}

Status LoadRemovableMediaFile(ByteSpan path, efi::Handle& image) {
  efi::Handle volume = FindUsbBootFileSystem(path);
  if (volume == nullptr) volume = FindFileSystemAtEnd(path);
  if (volume == nullptr) return Status::NotFound;
  const std::vector<uint8_t> filePath = AppendFilePathNode(volume, efi::kRemovableMediaFile);
  ProbeMedium(volume);
  return LoadOrShowViolation(filePath, image);
}

}  // namespace

Status TryLoadImage(ByteSpan path, efi::Handle& image) {
  image = nullptr;
  const Status status =
      gBootServices->LoadImage(true, gImageHandle, AsDevicePath(path), nullptr, 0, &image);
  // An image that policy forbids to start has been loaded all the same.
  if (status == Status::SecurityViolation && image != nullptr)
    IgnoreStatus(gBootServices->UnloadImage(image));
  return status;
}

Status LoadBootImage(ByteSpan optionPath, efi::Handle& image) {
  const std::vector<uint8_t> expanded = FindBlockIoForDevicePath(optionPath);
  const ByteSpan path = expanded.empty() ? optionPath : expanded;
  if (Succeeded(LoadOrShowViolation(path, image))) return Status::Success;
  if (Succeeded(RepairBootDeviceHealth(path)) && Succeeded(TryLoadImage(path, image)))
    return Status::Success;
  return LoadRemovableMediaFile(path, image);
}

}  // namespace qorv
