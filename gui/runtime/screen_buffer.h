#pragma once

#include <span>

#include "gui/kit/bitmap.h"
#include "platform/efi/graphics_output.h"

namespace qorv {

// The GUI's only access to the display.
class CScreenBuffer {
 public:
  // Takes the size of the display's current mode.
  void Attach(efi::GraphicsOutputProtocol& output);

  efi::GraphicsOutputProtocol* GetGraphicsOutput() const { return output_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

  // Saves the whole screen; when memory is short, nothing stays saved.
  void Capture();
  // Puts the saved screen back, if there is one, and keeps it.
  void Restore();
  void DiscardCapture() { saved_ = {}; }

  // Copies each rectangle of a screen-sized frame to the same place on the screen.
  void BlitRects(std::span<const kit::Rect> rects, const kit::Bitmap& frame);

 private:
  efi::GraphicsOutputProtocol* output_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  kit::Bitmap saved_;
};

CScreenBuffer& GetScreenBuffer();

}  // namespace qorv
