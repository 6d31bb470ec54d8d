#pragma once

#include "platform/efi/graphics_output.h"

namespace qorv {

// The display that the on-screen keyboard draws through. It has the GUI's modes and takes screen
// coordinates, but its pixels are those of the keyboard's window. Writing no buffer hides that.
efi::GraphicsOutputProtocol MakeKeyboardDisplay();

}  // namespace qorv
