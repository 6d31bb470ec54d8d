#include "engine/screen/display_modes.h"

#include <cstdint>

#include "platform/pool.h"

namespace qorv {
namespace {

size_t Difference(size_t a, size_t b) { return a > b ? a - b : b - a; }

}  // namespace

std::vector<DisplayMode> ListDisplayModes(efi::GraphicsOutputProtocol* display) {
  std::vector<DisplayMode> modes;
  for (uint32_t number = 0; display != nullptr && number < display->Mode->MaxMode; ++number) {
    PoolPtr<efi::GraphicsModeInfo> info;
    size_t size = 0;
    const Status status = display->QueryMode(display, number, &size, OutPtr(info));
    if (Succeeded(status) && info) modes.push_back({number, ResolutionOf(*info)});
  }
  return modes;
}

void SelectClosestGopMode(Resolution size) {
  if (gPostGraphicsOutput == nullptr) return;
  uint32_t closest = 0;
  size_t least = SIZE_MAX;
  for (const DisplayMode& mode : ListDisplayModes(gPostGraphicsOutput)) {
    const size_t distance =
        Difference(size.Width, mode.Size.Width) + Difference(size.Height, mode.Size.Height);
    if (distance > least) continue;
    least = distance;
    closest = mode.Number;
  }
  IgnoreStatus(gPostGraphicsOutput->SetMode(gPostGraphicsOutput, closest));
}

Status SetGopModeToResolution(Resolution size) {
  for (const DisplayMode& mode : ListDisplayModes(gPostGraphicsOutput)) {
    if (mode.Size != size) continue;
    if (mode.Number == gPostGraphicsOutput->Mode->Mode ||
        Succeeded(gPostGraphicsOutput->SetMode(gPostGraphicsOutput, mode.Number))) {
      return Status::Success;
    }
  }
  return Status::NotFound;
}

}  // namespace qorv
