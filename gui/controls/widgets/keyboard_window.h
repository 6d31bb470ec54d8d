#pragma once

#include "gui/controls/control.h"
#include "gui/kit/geometry.h"
#include "platform/bytes.h"
#include "platform/protocols/on_screen_keyboard.h"

namespace qorv {

// The frame around the image of the board's on-screen keyboard, with a bar to drag it by.
class COnScreenKeyboardWindow final : public CControl {
 public:
  explicit COnScreenKeyboardWindow(CElement& parent);

  // Puts the window around the place and size that the keyboard reports, and shows `bitmap` there:
  // rows of the keyboard's width, 32 bits a pixel.
  void Place(ByteSpan bitmap);
  // The same with the bitmap that the keyboard gives.
  void Place();

  bool IsPressed() const { return pressed_; }
  bool IsBeingDragged() const { return Draggable; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerHover(const PointerEvent&) override {}
  void OnPointerLeave(const PointerEvent&) override {}
  CElement* GetChildContainer() override { return &keyboardImage_; }

 private:
  void Surround(const kit::Rect& keyboard);
  void MoveOntoScreen();

  CElement& keyboardImage_;
  bool pressed_ = false;
};

// Set by the application once it has located the keyboard and made the window.
inline OnScreenKeyboardProtocol* gOnScreenKeyboard = nullptr;
inline WeakRef<COnScreenKeyboardWindow> gOnScreenKeyboardWindow;

// Where the keyboard's image lies on the screen; empty without a keyboard.
kit::Rect GetOnScreenKeyboardArea();

}  // namespace qorv
