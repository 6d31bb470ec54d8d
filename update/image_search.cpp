#include "update/image_search.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "update/section_unpacking.h"

namespace qorv {
namespace {

using efi::FirmwareFileType;
using efi::SectionType;

constexpr size_t kVolumeAlignment = 4096;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;
constexpr uint32_t kVolumeSignature = 0x4856465F;  // "_FVH"
constexpr uint8_t kErased = 0xFF;
// Unpacking anything costs this much of the budget, so that the count of attempts is bounded too.
constexpr size_t kLeastUnpackingCost = 64 << 10;

struct VolumeHeader {
  uint8_t Reserved[32];
  uint64_t Length;
  uint32_t Signature;
  uint32_t Attributes;
  uint16_t HeaderLength;
  uint8_t Rest[6];
};
static_assert(offsetof(VolumeHeader, HeaderLength) == 48);

struct FileHeader {
  Guid Name;
  uint16_t Checksums;
  FirmwareFileType Type;
  uint8_t Attributes;
  uint32_t Size : 24;
  uint32_t State : 8;
};
static_assert(sizeof(FileHeader) == 24);

ByteSpan After(ByteSpan bytes, size_t count) {
  return bytes.subspan(std::min(count, bytes.size()));
}

bool IsWholeVolume(const VolumeHeader& header, size_t room) {
  return header.Signature == kVolumeSignature && header.HeaderLength >= sizeof(header) &&
         header.HeaderLength <= header.Length && header.Length <= room;
}

}  // namespace

std::optional<ByteSpan> ImageSearch::FindFfsFileSection(ByteSpan image, const Guid& file,
                                                        SectionType type) {
  const auto found = FindFfsFile(image, file, 0);
  if (!found || found->Type == FirmwareFileType::Raw || found->Type == FirmwareFileType::Pad) {
    return std::nullopt;
  }
  return FindSection(found->Contents, type, 0);
}

std::optional<ImageSearch::FfsFile> ImageSearch::FindFfsFile(ByteSpan image, const Guid& name,
                                                             int depth) {
  while (!image.empty() && depth <= kDeepestNesting) {
    const auto header = ByteReader(image).Read<VolumeHeader>();
    if (!IsWholeVolume(header, image.size())) {
      image = After(image, kVolumeAlignment);
      continue;
    }
    const ByteSpan files =
        After(image.first(header.Length), AlignUp(header.HeaderLength, kFileAlignment));
    if (const auto file = FindInVolume(files, name, depth)) return file;
    image = After(image, header.Length);
  }
  return std::nullopt;
}

std::optional<ImageSearch::FfsFile> ImageSearch::FindInVolume(ByteSpan files, const Guid& name,
                                                              int depth) {
  for (;;) {
    const auto header = ByteReader(files).Read<FileHeader>();
    const size_t size = header.Size;
    if (header.State == kErased || size < sizeof(header) || size > files.size())
      return std::nullopt;
    const ByteSpan contents = files.first(size).subspan(sizeof(header));
    if (header.Name == name) return FfsFile{header.Type, contents};

    if (header.Type == FirmwareFileType::FirmwareVolumeImage) {
      const auto inner = FindSection(contents, SectionType::FirmwareVolumeImage, depth);
      if (const auto file = inner ? FindFfsFile(*inner, name, depth + 1) : std::nullopt)
        return file;
    }
    files = After(files, AlignUp(size, kFileAlignment));
  }
}

std::optional<ByteSpan> ImageSearch::FindSection(ByteSpan sections, SectionType type, int depth) {
  while (depth <= kDeepestNesting) {
    ByteReader in(sections);
    const size_t size = in.Le24();
    const auto present = in.Read<SectionType>();
    if (size < kSectionHeaderSize || size > sections.size()) break;
    const ByteSpan section = sections.first(size);
    if (present == type) return section.subspan(kSectionHeaderSize);

    if (present == SectionType::Compression || present == SectionType::GuidDefined) {
      if (const auto found = FindSection(Unpack(section, present), type, depth + 1)) return found;
    }
    sections = After(sections, AlignUp(size, kSectionAlignment));
  }
  return std::nullopt;
}

ByteSpan ImageSearch::Unpack(ByteSpan section, SectionType type) {
  if (budget_ == 0) return {};
  Buffer sections;
  const Status status = type == SectionType::Compression
                            ? DecompressFfsSection(section, budget_, sections)
                            : ExtractGuidedSection(section, budget_, sections);
  budget_ -= std::min(budget_, std::max(sections.size(), kLeastUnpackingCost));
  return Failed(status) ? ByteSpan() : unpacked_.emplace_back(std::move(sections)).Span();
}

}  // namespace qorv
