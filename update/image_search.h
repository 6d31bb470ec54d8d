// Finds a file's section in a firmware image that nobody vouches for.
#pragma once

#include <optional>
#include <vector>

#include "platform/efi/firmware_volume.h"
#include "platform/pool.h"

namespace qorv {

// The spans that it returns lie in the image or in what it has unpacked, which it owns. Whatever is
// malformed, nested too deeply or too large is passed over.
class ImageSearch {
 public:
  static constexpr int kDeepestNesting = 16;
  static constexpr size_t kMostUnpackedBytes = 128 << 20;

  explicit ImageSearch(size_t unpackingLimit = kMostUnpackedBytes) : budget_(unpackingLimit) {}

  // The section's contents, without its header. Volumes inside volumes are searched too.
  std::optional<ByteSpan> FindFfsFileSection(ByteSpan image, const Guid& file,
                                             efi::SectionType type);

 private:
  struct FfsFile {
    efi::FirmwareFileType Type;
    ByteSpan Contents;
  };

  std::optional<FfsFile> FindFfsFile(ByteSpan image, const Guid& name, int depth);
  std::optional<FfsFile> FindInVolume(ByteSpan files, const Guid& name, int depth);
  std::optional<ByteSpan> FindSection(ByteSpan sections, efi::SectionType type, int depth);
  ByteSpan Unpack(ByteSpan section, efi::SectionType type);

  size_t budget_;
  std::vector<Buffer> unpacked_;
};

}  // namespace qorv
