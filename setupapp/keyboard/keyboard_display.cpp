#include "setupapp/keyboard/keyboard_display.h"

#include <algorithm>

#include "gui/controls/widgets/keyboard_window.h"
#include "platform/pool.h"
#include "setupapp/session/graphical_setup.h"

namespace qorv {
namespace {

using Display = efi::GraphicsOutputProtocol;

// A rectangle of the keyboard's image, which has rows of `Stride` pixels.
struct ImagePart {
  size_t Start;
  size_t Stride;
  size_t Width;
  size_t Height;
};

std::optional<ImagePart> PartAt(size_t x, size_t y, size_t width, size_t height) {
  const kit::Rect area = GetOnScreenKeyboardArea();
  const auto fits = [](size_t start, size_t length, size_t first, size_t end) {
    return start >= first && start <= end && length <= end - start;
  };
  if (!fits(x, width, area.Left, area.Right) || !fits(y, height, area.Top, area.Bottom)) return {};
  const auto stride = static_cast<size_t>(area.Width());
  return ImagePart{(y - area.Top) * stride + (x - area.Left), stride, width, height};
}

// Null until the window has an image of the keyboard's present size.
const kit::Bitmap* PresentImage() {
  const kit::Bitmap* image = gOnScreenKeyboardWindow->GetChildContainer()->GetImage();
  const kit::Rect area = GetOnScreenKeyboardArea();
  return image && image->Width() == area.Width() && image->Height() == area.Height() ? image
                                                                                     : nullptr;
}

void CopyKeyboardImageToBlt(efi::BltPixel* to, const ImagePart& part) {
  const kit::Bitmap* image = PresentImage();
  for (size_t row = 0; image && row < part.Height; ++row) {
    std::copy_n(&image->Pixels()[part.Start + row * part.Stride], part.Width,
                to + row * part.Width);
  }
}

Status CopyBltToKeyboardImage(const efi::BltPixel* from, const ImagePart& part) {
  Buffer whole = Buffer::Allocate(part.Stride * GetOnScreenKeyboardArea().Height() * sizeof *from);
  if (!whole) return Status::OutOfResources;
  if (const kit::Bitmap* image = PresentImage()) CopyBytes(whole, BytesOfRange(image->Pixels()));
  for (size_t row = 0; row < part.Height; ++row) {
    CopyBytes(whole.Span().subspan((part.Start + row * part.Stride) * sizeof *from),
              BytesOfRange(std::span(from + row * part.Width, part.Width)));
  }
  gOnScreenKeyboardWindow->Place(whole);
  return Status::Success;
}

Status EFIAPI KeyboardDisplayBlt(Display*, efi::BltPixel* buffer, efi::BltOperation operation,
                                 size_t sourceX, size_t sourceY, size_t destinationX,
                                 size_t destinationY, size_t width, size_t height,
                                 size_t /*rowBytes*/) {
  if (!gOnScreenKeyboardWindow) return Status::NotFound;
  if (operation == efi::BltOperation::VideoToBuffer) {
    const auto part = PartAt(sourceX, sourceY, width, height);
    if (!part || !buffer) return Status::InvalidParameter;
    CopyKeyboardImageToBlt(buffer, *part);
  } else if (operation == efi::BltOperation::BufferToVideo) {
    CElement& window = *gOnScreenKeyboardWindow->GetElement();
    if (window.GetVisible() != (buffer != nullptr)) window.SetVisible(buffer != nullptr);
    if (!buffer) return Status::Success;
    const auto part = PartAt(destinationX, destinationY, width, height);
    return part ? CopyBltToKeyboardImage(buffer, *part) : Status::InvalidParameter;
  }
  return Status::Success;
}

Status EFIAPI KeyboardDisplayQueryMode(Display*, uint32_t mode, size_t* size,
                                       efi::GraphicsModeInfo** info) {
  return gGuiGraphicsOutput->QueryMode(gGuiGraphicsOutput, mode, size, info);
}

Status EFIAPI KeyboardDisplaySetMode(Display*, uint32_t mode) {
  return gGuiGraphicsOutput->SetMode(gGuiGraphicsOutput, mode);
}

}  // namespace

Display MakeKeyboardDisplay() {
  return {KeyboardDisplayQueryMode, KeyboardDisplaySetMode, KeyboardDisplayBlt,
          gGuiGraphicsOutput->Mode};
}

}  // namespace qorv
