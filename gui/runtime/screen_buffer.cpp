#include "gui/runtime/screen_buffer.h"

namespace qorv {
namespace {

// The rectangle has the same place in the bitmap as on the screen.
Status Transfer(efi::GraphicsOutputProtocol& output, efi::BltOperation operation,
                const kit::Bitmap& bitmap, const kit::Rect& rect) {
  return output.Blt(&output, const_cast<efi::BltPixel*>(bitmap.Row(0)), operation, rect.Left,
                    rect.Top, rect.Left, rect.Top, rect.Width(), rect.Height(), bitmap.RowBytes());
}

}  // namespace

void CScreenBuffer::Attach(efi::GraphicsOutputProtocol& output) {
  output_ = &output;
  width_ = static_cast<int>(output.Mode->Info->HorizontalResolution);
  height_ = static_cast<int>(output.Mode->Info->VerticalResolution);
}

void CScreenBuffer::Capture() {
  DiscardCapture();
  if (!output_) return;
  const efi::GraphicsModeInfo& mode = *output_->Mode->Info;
  auto screen = kit::Bitmap::Create(mode.HorizontalResolution, mode.VerticalResolution);
  if (screen &&
      Succeeded(Transfer(*output_, efi::BltOperation::VideoToBuffer, *screen, screen->Bounds()))) {
    saved_ = std::move(*screen);
  }
}

void CScreenBuffer::Restore() { BlitRects(std::array{saved_.Bounds()}, saved_); }

void CScreenBuffer::BlitRects(std::span<const kit::Rect> rects, const kit::Bitmap& frame) {
  for (const kit::Rect& rect : rects) {
    if (!output_ || rect.IsEmpty()) continue;
    IgnoreStatus(Transfer(*output_, efi::BltOperation::BufferToVideo, frame, rect));
  }
}

CScreenBuffer& GetScreenBuffer() {
  static CScreenBuffer& buffer = *new CScreenBuffer;
  return buffer;
}

}  // namespace qorv
