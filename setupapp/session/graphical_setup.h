// One run of the graphical setup. engine/upcalls.h declares its entry.
#pragma once

#include "engine/upcalls.h"
#include "platform/efi/graphics_output.h"

namespace qorv {

extern efi::GraphicsOutputProtocol* gGuiGraphicsOutput;

// After something else has used the display: sets the GUI's mode again and has everything
// repainted.
void RepaintAfterOtherOutput();

// The boot modes in which setup goes straight to the flash tool.
enum class BootMode : uint32_t { Normal = 0, FlashUpdate = 0x12, Recovery = 0x20 };

// What the platform's first hand-off block says.
BootMode CurrentBootMode();

}  // namespace qorv
