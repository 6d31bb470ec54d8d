#include "platform/volume_section.h"

#include "platform/handles.h"

namespace qorv {

Status ReadVolumeSection(const efi::FirmwareVolume2Protocol& volume, const Guid& file,
                         efi::SectionType type, size_t instance, Buffer& contents) {
  void* memory = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  RETURN_IF_ERROR(
      volume.ReadSection(&volume, &file, type, instance, &memory, &size, &authentication));
  contents = Buffer::Adopt(memory, size);
  return Status::Success;
}

Buffer FindVolumeSection(const Guid& file, efi::SectionType type, size_t instance) {
  Buffer contents;
  for (efi::Handle handle : LocateHandles<efi::FirmwareVolume2Protocol>()) {
    const auto* volume = HandleProtocol<efi::FirmwareVolume2Protocol>(handle);
    if (Succeeded(ReadVolumeSection(*volume, file, type, instance, contents))) break;
  }
  return contents;
}

}  // namespace qorv
