#pragma once

#include "engine/popups/ui_object.h"
#include "engine/screen/pixel_image.h"
#include "engine/screen/screen_buffer.h"

namespace qorv {

// What lies under a popup, which comes back when this goes. Popups may close in any order: those
// that opened later are drawn again.
class PopupBackdrop {
 public:
  explicit PopupBackdrop(UiObject& popup);
  PopupBackdrop(const PopupBackdrop&) = delete;
  ~PopupBackdrop();

  // Only the rows that the popup covered are put back, so messages printed meanwhile stay.
  void Cover(size_t firstRow, size_t lastRow);
  // Leaves the popup on the screen for good.
  void Abandon();

 private:
  void Capture();
  void Restore();

  UiObject& popup_;
  SavedScreen text_;
  PixelImage pixels_;
  bool hidesLogo_ = false;
  size_t firstRow_ = ScreenBuffer::kRows;
  size_t endRow_ = 0;
};

}  // namespace qorv
