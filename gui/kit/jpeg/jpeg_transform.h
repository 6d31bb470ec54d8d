// The fixed-point arithmetic that turns JPEG coefficients into colours.
#pragma once

#include <array>
#include <cstdint>

#include "gui/kit/jpeg/jpeg_file.h"

namespace qorv {

using JpegBlock = std::array<int16_t, kJpegBlockSize>;

// Turns dequantised coefficients in natural order into samples centred on 0.
void JpegInverseDct(JpegBlock& block);

// Opaque ARGB from a luma of 0 to 255 and chroma centred on 0.
uint32_t JpegYCbCrToRgb(int luma, int blue, int red);

}  // namespace qorv
