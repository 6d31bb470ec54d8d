#pragma once

#include <optional>

#include "engine/screen/pixel_image.h"
#include "platform/protocols/post_manager.h"

namespace qorv {

// While it is set, a tracked logo is scaled to 40 % of the screen.
extern bool gLogoScalingEnabled;

// While one lives, every image drawn counts as a part of the boot logo.
class LogoTracking {
 public:
  LogoTracking();
  LogoTracking(const LogoTracking&) = delete;
  ~LogoTracking();
};

// The rectangle around all that was drawn under the latest LogoTracking.
std::optional<PixelRect> GetLogoRectangle();

enum class ModeChange { Forbidden, Allowed };

// Draws a BMP. One that is larger than the screen, even after the mode change, is left out without
// an error. `size` receives the size of the BMP.
Status DrawImageAt(ByteSpan bmp, Placement placement, size_t x, size_t y, ModeChange modeChange,
                   Resolution* size = nullptr);
// Clips to the screen.
void BlitImageCentered(const efi::BltPixel* pixels, Resolution size, Placement placement, size_t x,
                       size_t y);

}  // namespace qorv
