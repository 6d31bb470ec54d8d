#pragma once

#include <optional>

#include "platform/byte_reader.h"
#include "platform/guid.h"

namespace qorv {

// What may stand in front of a firmware image. The bytes between it and the image are the signer's.
struct [[gnu::packed]] BiosCapsuleHeader {
  static constexpr Guid kGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

  Guid CapsuleGuid;
  uint32_t HeaderSize;
  uint32_t Flags;
  uint32_t FileSize;
  uint16_t ImageOffset;
};
static_assert(sizeof(BiosCapsuleHeader) == 30);

// Where the image begins: behind the header and inside the file. Nothing for a bare image, which
// any file is whose header does not describe it.
inline std::optional<size_t> CapsuleImageOffset(ByteSpan file) {
  ByteReader in(file);
  const auto header = in.Read<BiosCapsuleHeader>();
  if (!in.Ok() || Guid(header.CapsuleGuid) != BiosCapsuleHeader::kGuid ||
      header.FileSize != file.size() || header.ImageOffset < sizeof(header) ||
      header.ImageOffset >= file.size()) {
    return std::nullopt;
  }
  return size_t{header.ImageOffset};
}

}  // namespace qorv
