#include "engine/screen/graphics_screen.h"

#include "platform/device_path.h"
#include "platform/handles.h"

namespace qorv {
namespace {

void Fill(const PixelRect& area, efi::BltPixel color) {
  if (gPostGraphicsOutput == nullptr) return;
  IgnoreStatus(gPostGraphicsOutput->Blt(gPostGraphicsOutput, &color, efi::BltOperation::VideoFill,
                                        0, 0, area.X, area.Y, area.Width, area.Height, 0));
}

}  // namespace

efi::GraphicsOutputProtocol* gPostGraphicsOutput = nullptr;
bool gPostQuietBoot = false;
Resolution gRememberedResolution;

efi::Handle FindDisplayHandle() {
  for (const efi::Handle handle : LocateHandles<efi::GraphicsOutputProtocol>()) {
    if (!DevicePathOf(handle).empty()) return handle;
  }
  return nullptr;
}

void LocatePostGraphicsOutput() {
  // The first instance may be a splitter's, which then reaches every display.
  gPostGraphicsOutput =
      FindDisplayHandle() != nullptr ? LocateProtocol<efi::GraphicsOutputProtocol>() : nullptr;
}

Resolution GetGopResolution() {
  if (gPostGraphicsOutput == nullptr || gPostGraphicsOutput->Mode->Info == nullptr) return {};
  return ResolutionOf(*gPostGraphicsOutput->Mode->Info);
}

bool IsLogoScreenShown() { return gPostQuietBoot && gPostGraphicsOutput != nullptr; }

void ClearGraphicsScreen() {
  const Resolution screen = GetGopResolution();
  Fill({0, 0, screen.Width, screen.Height}, kBlackPixel);
}

void FillGopRectangle(const PixelRect& area, efi::BltPixel color) {
  if (gPostQuietBoot) Fill(area, color);
}

}  // namespace qorv
