// Opens the sections of a firmware file that wrap other sections.
#pragma once

#include "platform/pool.h"
#include "platform/status.h"

namespace qorv {

inline constexpr size_t kSectionHeaderSize = 4;

// Both take a whole section and give the stream of sections inside it. BadBufferSize when that
// would be larger than `limit`.
Status DecompressFfsSection(ByteSpan section, size_t limit, Buffer& sections);
Status ExtractGuidedSection(ByteSpan section, size_t limit, Buffer& sections);

}  // namespace qorv
