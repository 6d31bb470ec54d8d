#pragma once

#include "engine/screen/pixel_image.h"

namespace qorv {

// The raw section of a firmware-volume file; false when no volume has it.
Buffer ReadFvFileRawSection(const Guid& file);

// Draws the quiet-boot logo or the text POST screen, as the settings ask.
void ShowSignOnScreen();
// Draws the badge and the messages printed so far.
void ComposePostScreen();
// Takes the logo off the screen, so that ComposePostScreen can follow.
void LeaveQuietBoot();

// The logo screen, to be put back after a text prompt; false on the text POST screen.
PixelImage CaptureGraphicsScreen();
// Also composes the text POST screen, unless the logo is to be shown.
void ShowCapturedScreen(const PixelImage& capture);

}  // namespace qorv
