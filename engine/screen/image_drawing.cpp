#include "engine/screen/image_drawing.h"

#include <algorithm>

#include "engine/screen/display_modes.h"

namespace qorv {
namespace {

bool gTrackingLogo = false;
std::optional<PixelRect> gLogoRectangle;

// In thousandths of the screen: the most that a logo takes each way, and how far down its middle
// is.
constexpr size_t kWholeScreen = 1000;
constexpr size_t kLargestLogo = 400;
constexpr size_t kLogoMiddle = 382;

Resolution LogoBox(Resolution screen) {
  return {screen.Width * kLargestLogo / kWholeScreen, screen.Height * kLargestLogo / kWholeScreen};
}

size_t LogoTop(Resolution screen, size_t height) {
  return screen.Height * kLogoMiddle / kWholeScreen - height / 2;
}

bool Fits(Resolution image, Resolution box) {
  return image.Width <= box.Width && image.Height <= box.Height;
}

Resolution ScaleToFit(Resolution image, Resolution box) {
  if (box.Height * image.Width >= box.Width * image.Height) {
    box.Height = image.Height * box.Width / image.Width;
  } else {
    box.Width = image.Width * box.Height / image.Height;
  }
  return {std::max<size_t>(box.Width, 1), std::max<size_t>(box.Height, 1)};
}

// May lie off the screen, on any side.
struct Corner {
  int64_t Left;
  int64_t Top;
};

Corner Place(Resolution image, Resolution screen, Placement placement, size_t xOffset,
             size_t yOffset) {
  // Offsets come from other modules; anything this far out is off the screen all the same.
  const auto limited = [](size_t offset) {
    return std::clamp<int64_t>(static_cast<int64_t>(offset), INT32_MIN, INT32_MAX);
  };
  const int64_t x = limited(xOffset);
  const int64_t y = limited(yOffset);
  const auto spareX = static_cast<int64_t>(screen.Width - image.Width);
  const auto spareY = static_cast<int64_t>(screen.Height - image.Height);
  switch (placement) {
    case Placement::TopLeft: break;
    case Placement::TopCenter: return {spareX / 2, y};
    case Placement::TopRight: return {spareX - x, y};
    case Placement::MiddleRight: return {spareX - x, spareY / 2};
    case Placement::BottomRight: return {spareX - x, spareY - y};
    case Placement::BottomCenter: return {spareX / 2, spareY - y};
    case Placement::BottomLeft: return {x, spareY - y};
    case Placement::MiddleLeft: return {x, spareY / 2};
    case Placement::Center:
      if (!Fits(image, LogoBox(screen))) return {spareX / 2, spareY / 2};
      return {spareX / 2, static_cast<int64_t>(LogoTop(screen, image.Height))};
  }
  return {x, y};
}

// What is visible of an image along one axis.
struct Extent {
  Extent(int64_t start, size_t length, size_t screen)
      : Skipped(static_cast<size_t>(std::max<int64_t>(-start, 0))),
        Start(static_cast<size_t>(std::max<int64_t>(start, 0))),
        Length(Skipped < length && Start < screen ? std::min(length - Skipped, screen - Start)
                                                  : 0) {}

  size_t Skipped;
  size_t Start;
  size_t Length;
};

void AddToLogoRectangle(const PixelRect& area) {
  const PixelRect known = gLogoRectangle.value_or(area);
  const size_t left = std::min(known.X, area.X);
  const size_t top = std::min(known.Y, area.Y);
  const size_t right = std::max(known.X + known.Width, area.X + area.Width);
  const size_t bottom = std::max(known.Y + known.Height, area.Y + area.Height);
  gLogoRectangle = PixelRect{left, top, right - left, bottom - top};
}

}  // namespace

bool gLogoScalingEnabled = true;

LogoTracking::LogoTracking() {
  gTrackingLogo = true;
  gLogoRectangle.reset();
}

LogoTracking::~LogoTracking() { gTrackingLogo = false; }

std::optional<PixelRect> GetLogoRectangle() { return gLogoRectangle; }

Status DrawImageAt(ByteSpan bmp, Placement placement, size_t x, size_t y, ModeChange modeChange,
                   Resolution* size) {
  LocatePostGraphicsOutput();
  if (gPostGraphicsOutput == nullptr) return Status::Unsupported;
  PixelImage image;
  RETURN_IF_ERROR(ConvertBmpToBlt(bmp, image));
  if (size != nullptr) *size = image.Size();

  if (modeChange == ModeChange::Allowed && !gLogoScalingEnabled &&
      !Fits(image.Size(), GetGopResolution())) {
    SelectClosestGopMode(image.Size());
  }
  const Resolution screen = gRememberedResolution = GetGopResolution();

  if (gTrackingLogo && gLogoScalingEnabled) {
    if (PixelImage scaled = ResizeImageBilinear(image, ScaleToFit(image.Size(), LogoBox(screen)))) {
      image = std::move(scaled);
      if (placement == Placement::TopCenter) y = LogoTop(screen, image.Size().Height);
    }
  } else if (!Fits(image.Size(), screen)) {
    return Status::Success;
  }
  BlitImageCentered(image.Row(0), image.Size(), placement, x, y);
  return Status::Success;
}

void BlitImageCentered(const efi::BltPixel* pixels, Resolution size, Placement placement, size_t x,
                       size_t y) {
  const Resolution screen = GetGopResolution();
  const Corner corner = Place(size, screen, placement, x, y);
  const Extent across(corner.Left, size.Width, screen.Width);
  const Extent down(corner.Top, size.Height, screen.Height);
  if (across.Length == 0 || down.Length == 0) return;

  IgnoreStatus(gPostGraphicsOutput->Blt(gPostGraphicsOutput, const_cast<efi::BltPixel*>(pixels),
                                        efi::BltOperation::BufferToVideo, across.Skipped,
                                        down.Skipped, across.Start, down.Start, across.Length,
                                        down.Length, size.Width * sizeof(efi::BltPixel)));
  if (gTrackingLogo) AddToLogoRectangle({across.Start, down.Start, across.Length, down.Length});
}

}  // namespace qorv
