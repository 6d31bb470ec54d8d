#include "gui/runtime/resource_stream.h"

#include <algorithm>
#include <string>

#include "gui/kit/upcalls.h"
#include "gui/runtime/device_name.h"
#include "gui/runtime/upcalls.h"
#include "platform/efi/file_system.h"
#include "platform/efi/loaded_image.h"
#include "platform/handles.h"

namespace qorv {
namespace {

constexpr std::string_view kFileScheme = "file://";
// A volume's index is written as a single digit.
constexpr size_t kSearchedVolumes = 10;

struct BuiltinResource {
  std::string_view Name;
  ByteSpan (*GetBytes)();
};

constexpr BuiltinResource BuiltinResourceTable[] = {{"DroidSans.ttf", kit::GetDefaultFontFile}};

efi::Handle GetOwnVolume() {
  const efi::Handle program = GetProgramImageHandle();
  const auto* image = program ? HandleProtocol<efi::LoadedImageProtocol>(program) : nullptr;
  return image ? image->DeviceHandle : nullptr;
}

bool NamesItsVolume(std::string_view path) {
  const size_t colon = path.find(":\\");
  return colon != path.npos && IsFileSystemName(path.substr(0, colon));
}

// The device-file names under which the path may be found, in the order to try them.
std::vector<std::string> ListCandidates(std::string_view path) {
  const std::vector<efi::Handle> volumes = LocateHandles<efi::SimpleFileSystemProtocol>();
  const efi::Handle ownVolume = GetOwnVolume();
  std::vector<std::string> names;
  if (NamesItsVolume(path)) names.emplace_back(path);
  for (size_t index = 0; index < std::min(volumes.size(), kSearchedVolumes); ++index) {
    const std::string name = std::string{'f', 's', static_cast<char>('0' + index), ':', '\\'};
    names.insert(volumes[index] == ownVolume ? names.begin() : names.end(),
                 name + std::string(path));
  }
  return names;
}

}  // namespace

std::optional<ResourceStream> OpenResourceStream(std::string_view name, DeviceAccess access) {
  if (StartsWithIgnoringCase(name, kFileScheme)) {
    for (const std::string& candidate : ListCandidates(name.substr(kFileScheme.size()))) {
      if (std::unique_ptr<DeviceFile> file = OpenDeviceFile(candidate, access)) {
        return ResourceStream{.Size = GetDeviceFileSize(*file), .File = std::move(file)};
      }
    }
    return std::nullopt;
  }

  for (const BuiltinResource& resource : BuiltinResourceTable) {
    if (resource.Name == name)
      return ResourceStream{resource.GetBytes().size(), resource.GetBytes()};
  }
  return std::nullopt;
}

std::optional<ResourceStream> OpenResourceStreamForRead(std::string_view name) {
  return OpenResourceStream(name, DeviceAccess::Read);
}

size_t ReadResourceStream(ResourceStream& stream, MutableByteSpan buffer) {
  if (stream.File) return Succeeded(ReadDeviceFile(*stream.File, buffer)) ? buffer.size() : 0;
  if (buffer.size() > stream.Size - stream.Position) return 0;
  stream.Position += CopyBytes(buffer, stream.Data.subspan(stream.Position));
  return buffer.size();
}

Status SeekResourceStream(ResourceStream& stream, uint32_t offset, SeekOrigin origin) {
  if (origin > SeekOrigin::End) return Status::InvalidParameter;
  if (stream.File) return SeekDeviceFile(*stream.File, offset, origin);
  const std::optional<uint64_t> target =
      FindSeekTarget(stream.Position, stream.Size, offset, origin);
  if (!target) return Status::InvalidParameter;
  stream.Position = *target;
  return Status::Success;
}

void CloseResourceStream(ResourceStream& stream) { stream = {}; }

}  // namespace qorv
