#pragma once

#include <cstdint>
#include <span>

#include "gui/kit/jpeg/jpeg_file.h"

namespace qorv {

// Fills `pixels`, which holds Width by Height packed ARGB values, with the opaque picture. An
// unsupported sampling gives a black picture; where the data is damaged, the rest stays black.
void JpegDecodeImage(const JpegFile& file, std::span<uint32_t> pixels);

}  // namespace qorv
