#include "tests/firmware/display.h"

#include <algorithm>

#include "platform/device_path.h"
#include "platform/handles.h"
#include "tests/firmware/internal.h"

namespace qorv::test {
namespace {

using efi::BltOperation;
using efi::BltPixel;
using Protocol = efi::GraphicsOutputProtocol;
using Size = std::pair<uint32_t, uint32_t>;

constexpr Size kModes[] = {{1280, 800}, {640, 480},   {800, 600},   {1024, 600},
                           {1024, 768}, {1280, 1024}, {1920, 1080}, {3840, 2160}};

FrameBuffer gScreen;
efi::GraphicsModeInfo gInfo;
efi::GraphicsMode gMode{.MaxMode = std::size(kModes), .Info = &gInfo, .SizeOfInfo = sizeof(gInfo)};

efi::GraphicsModeInfo InfoOf(uint32_t mode) {
  const auto [width, height] = kModes[mode];
  return {.HorizontalResolution = width,
          .VerticalResolution = height,
          .Format = efi::PixelFormat::Bgr,
          .PixelsPerScanLine = width};
}

Status EFIAPI QueryMode(Protocol*, uint32_t mode, size_t* size, efi::GraphicsModeInfo** info) {
  if (mode >= gMode.MaxMode) return Status::InvalidParameter;
  *size = sizeof(gInfo);
  return PoolOut(BytesOf(InfoOf(mode)), info);
}

Status EFIAPI SetMode(Protocol*, uint32_t mode) {
  if (mode >= gMode.MaxMode) return Status::Unsupported;
  gInfo = InfoOf(mode);
  gScreen.Width = gInfo.HorizontalResolution;
  gScreen.Height = gInfo.VerticalResolution;
  gScreen.Pixels = std::vector<BltPixel>(gScreen.Width * gScreen.Height);
  gMode.Mode = mode;
  gMode.FrameBufferBase = reinterpret_cast<uintptr_t>(gScreen.Pixels.data());
  gMode.FrameBufferSize = BytesOfRange(gScreen.Pixels).size();
  return Status::Success;
}

Status EFIAPI Blt(Protocol*, BltPixel* buffer, BltOperation operation, size_t fromX, size_t fromY,
                  size_t toX, size_t toY, size_t width, size_t height, size_t rowBytes) {
  const bool readsVideo =
      operation == BltOperation::VideoToBuffer || operation == BltOperation::VideoToVideo;
  const bool writesVideo = operation != BltOperation::VideoToBuffer;
  const auto onScreen = [&](size_t x, size_t y) {
    return x < gScreen.Width && y < gScreen.Height && width <= gScreen.Width - x &&
           height <= gScreen.Height - y;
  };
  if (width == 0 || height == 0 || (readsVideo && !onScreen(fromX, fromY)) ||
      (writesVideo && !onScreen(toX, toY))) {
    return Status::InvalidParameter;
  }
  const size_t stride = rowBytes != 0 ? rowBytes / sizeof(BltPixel) : width;
  const auto at = [&](bool inVideo, size_t x, size_t y) {
    return inVideo ? &gScreen.Pixels[y * gScreen.Width + x] : buffer + y * stride + x;
  };
  for (size_t done = 0; done < height; ++done) {
    const size_t row = toY > fromY && readsVideo ? height - 1 - done : done;
    BltPixel* to = at(writesVideo, toX, toY + row);
    if (operation == BltOperation::VideoFill) {
      std::fill_n(to, width, *buffer);
    } else {
      std::memmove(to, at(readsVideo, fromX, fromY + row), width * sizeof(BltPixel));
    }
  }
  if (writesVideo) gScreen.PixelsWritten += width * height;
  return Status::Success;
}

Protocol gDisplay{QueryMode, SetMode, Blt, &gMode};

}  // namespace

void InstallDisplay() {
  static auto path = AppendDevicePathNode({}, efi::DevicePathKind::AcpiAdr, BytesOf(uint32_t{0}));
  IgnoreStatus(SetMode(&gDisplay, 0));
  efi::Handle handle = nullptr;
  IgnoreStatus(InstallProtocol(handle, efi::DevicePath::kGuid, path.data()));
  IgnoreStatus(InstallProtocol(handle, gDisplay));
}

const FrameBuffer& Screen() { return gScreen; }

void SetDisplayMode(size_t width, size_t height) {
  const auto* mode = std::ranges::find(kModes, Size(width, height));
  if (Failed(SetMode(&gDisplay, mode - kModes))) Violation("the display has no such mode");
}

}  // namespace qorv::test
