#pragma once

#include "engine/screen/graphics_screen.h"

namespace qorv {

// The progress bar of the logo screen.
struct ProgressBarState {
  PixelRect Area;
  size_t StepWidth = 0;
  size_t FilledWidth = 0;
  bool Drawable = false;  // set when the logo is drawn
  bool Active = false;
};

extern ProgressBarState gProgressBar;

void DrawProgressBarStep();

}  // namespace qorv
