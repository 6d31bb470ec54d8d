#include "board/images/image_resource.h"

#include "platform/byte_reader.h"
#include "platform/handles.h"
#include "platform/protocols/image_resource.h"
#include "platform/volume_section.h"

namespace qorv::board {
namespace {

struct ImageSet {
  Guid File;
  Buffer Contents;
};

std::vector<ImageSet> gLoadedSets;

// Empty when no volume has the set.
ByteSpan ContentsOf(const Guid& file) {
  for (const ImageSet& set : gLoadedSets) {
    if (set.File == file) return set.Contents.Span();
  }
  Buffer contents = FindVolumeSection(file, efi::SectionType::Raw);
  if (!contents) return {};
  gLoadedSets.push_back({file, std::move(contents)});
  return gLoadedSets.back().Contents.Span();
}

ByteSpan FindImage(ByteSpan set, uint32_t wanted) {
  ByteReader in(set);
  for (uint32_t left = in.Le32(); left > 0 && in.Ok(); --left) {
    const uint32_t number = in.Le32();
    const uint32_t offset = in.Le32();
    const uint32_t size = in.Le32();
    if (number != wanted) continue;
    in.Seek(offset);
    return in.Bytes(size);
  }
  return {};
}

Status EFIAPI LoadSet(const Guid* set) {
  return ContentsOf(*set).empty() ? Status::NotFound : Status::Success;
}

Status EFIAPI GetImage(const Guid* set, uint16_t index, const void** data, size_t* size) {
  const ByteSpan image = FindImage(ContentsOf(*set), index);
  *data = image.data();
  *size = image.size();
  return image.empty() ? Status::NotFound : Status::Success;
}

Status EFIAPI ReleaseSet(const Guid* set) {
  std::erase_if(gLoadedSets, [&](const ImageSet& loaded) { return loaded.File == *set; });
  return Status::Success;
}

ImageResourceProtocol gProtocol{{}, LoadSet, GetImage, ReleaseSet};

}  // namespace

Status InstallImageResource() { return InstallOnNewHandle(gProtocol); }

}  // namespace qorv::board
