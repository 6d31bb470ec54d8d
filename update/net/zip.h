#pragma once

#include <string>

#include "platform/pool.h"
#include "platform/status.h"

namespace qorv {

// Bounds an archive, and the image in it.
inline constexpr size_t kLargestDownload = 64 << 20;

// Inflates the archive's first entry. `name` is the entry's without its folders, and fit to be a
// file's name. CrcError when the data is damaged; LoadError when the header is.
Status Unzip_ROM(ByteSpan archive, Buffer& contents, std::u16string& name);

}  // namespace qorv
