#pragma once

#include "platform/efi/graphics_output.h"

namespace qorv {

// The display of the POST screen, or null.
extern efi::GraphicsOutputProtocol* gPostGraphicsOutput;
// The logo is shown, not the text POST screen.
extern bool gPostQuietBoot;

struct Resolution {
  size_t Width = 0;
  size_t Height = 0;

  friend constexpr bool operator==(const Resolution&, const Resolution&) = default;
};

inline Resolution ResolutionOf(const efi::GraphicsModeInfo& mode) {
  return {mode.HorizontalResolution, mode.VerticalResolution};
}

inline constexpr efi::BltPixel kBlackPixel = 0;

struct PixelRect {
  size_t X = 0;
  size_t Y = 0;
  size_t Width = 0;
  size_t Height = 0;
};

// The resolution that the logo was drawn in, and that boot loaders start in; 0 by 0 before then.
extern Resolution gRememberedResolution;

// The first graphics output that is a device, not a console splitter's stand-in; or null.
efi::Handle FindDisplayHandle();
// Fills gPostGraphicsOutput.
void LocatePostGraphicsOutput();
// 0 by 0 without a display.
Resolution GetGopResolution();
bool IsLogoScreenShown();
void ClearGraphicsScreen();
// Draws only on the logo screen.
void FillGopRectangle(const PixelRect& area, efi::BltPixel color);

}  // namespace qorv
