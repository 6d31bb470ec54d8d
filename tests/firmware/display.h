#pragma once

#include <string>
#include <vector>

#include "platform/efi/graphics_output.h"

namespace qorv::test {

struct FrameBuffer {
  size_t Width;
  size_t Height;
  std::vector<efi::BltPixel> Pixels;
  size_t PixelsWritten;  // by all Blt calls so far

  efi::BltPixel At(size_t x, size_t y) const { return Pixels[y * Width + x] & 0xFFFFFF; }
};

// The display offers what the real machine's does, and starts in 1280 by 800 as that does.
const FrameBuffer& Screen();
void SetDisplayMode(size_t width, size_t height);

// The rows of the firmware's own text console, which the board replaces.
std::vector<std::u16string> TextConsoleRows();

}  // namespace qorv::test
