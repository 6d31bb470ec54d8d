#include <limits>
#include <string>
#include <vector>

#include "gui/runtime/device_backends.h"
#include "gui/runtime/device_name.h"
#include "platform/efi/firmware_volume_block.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "platform/volume_section.h"

namespace qorv {
namespace {

class FirmwareFileBackend final : public DeviceBackend {
 public:
  explicit FirmwareFileBackend(Buffer contents)
      : DeviceBackend(contents.size()), contents_(std::move(contents)) {}

  Status Read(uint64_t position, MutableByteSpan buffer) override {
    CopyBytes(buffer, contents_.Span().subspan(position));
    return Status::Success;
  }

 private:
  Buffer contents_;
};

std::unique_ptr<DeviceBackend> OpenWholeVolume(efi::Handle volume) {
  const auto* blocks = HandleProtocol<efi::FirmwareVolumeBlockProtocol>(volume);
  efi::PhysicalAddress base = 0;
  if (!blocks || Failed(blocks->GetPhysicalAddress(blocks, &base))) return nullptr;

  uint64_t size = 0;
  size_t blockSize = 0;
  size_t count = 0;
  for (uint64_t block = 0;
       Succeeded(blocks->GetBlockSize(blocks, block, &blockSize, &count)) && count != 0;
       block += count) {
    size += blockSize * count;
  }
  return size != 0 ? OpenMemoryBackend(base, size) : nullptr;
}

std::u16string WithoutDashes(std::u16string text) {
  std::erase(text, u'-');
  return text;
}

bool HasName(const efi::FirmwareVolume2Protocol& volume, const Guid& file,
             const std::u16string& name) {
  if (EqualsIgnoringAsciiCase(WithoutDashes(Format(u"%g", file)), WithoutDashes(name))) return true;
  Buffer title;
  return Succeeded(ReadVolumeSection(volume, file, efi::SectionType::UserInterface, 0, title)) &&
         Utf16FromBytes(title.Span()) == name;
}

std::optional<Guid> FindFile(const efi::FirmwareVolume2Protocol& volume, std::string_view name) {
  std::vector<uint8_t> searchKey(volume.KeySize);
  while (true) {
    auto type = efi::FirmwareFileType::All;
    Guid file{};
    uint32_t attributes = 0;
    size_t size = 0;
    if (Failed(volume.GetNextFile(&volume, searchKey.data(), &type, &file, &attributes, &size))) {
      return std::nullopt;
    }
    if (HasName(volume, file, Widen(name))) return file;
  }
}

Status ReadContents(const efi::FirmwareVolume2Protocol& volume, const Guid& file,
                    efi::SectionType section, Buffer& contents) {
  if (section != efi::SectionType::All)
    return ReadVolumeSection(volume, file, section, 0, contents);
  void* data = nullptr;
  size_t size = 0;
  efi::FirmwareFileType type{};
  uint32_t attributes = 0;
  uint32_t authentication = 0;
  RETURN_IF_ERROR(
      volume.ReadFile(&volume, &file, &data, &size, &type, &attributes, &authentication));
  contents = Buffer::Adopt(data, size);
  return Status::Success;
}

}  // namespace

std::unique_ptr<DeviceBackend> OpenFirmwareVolumeBackend(efi::Handle volume, std::string_view path,
                                                         efi::SectionType defaultSection) {
  if (path.starts_with('/') || path.starts_with('\\')) path.remove_prefix(1);
  if (path.empty()) return OpenWholeVolume(volume);

  const auto& files = *HandleProtocol<efi::FirmwareVolume2Protocol>(volume);
  const std::optional<Guid> file = FindFile(files, TakeField(path));
  const auto section = path.empty() ? ToUnderlying(defaultSection) : ParseHexField(path);
  Buffer contents;
  if (!file || !section || *section > std::numeric_limits<uint8_t>::max() ||
      Failed(ReadContents(files, *file, static_cast<efi::SectionType>(*section), contents))) {
    return nullptr;
  }
  return std::make_unique<FirmwareFileBackend>(std::move(contents));
}

}  // namespace qorv
