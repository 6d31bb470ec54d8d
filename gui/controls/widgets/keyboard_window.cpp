#include "gui/controls/widgets/keyboard_window.h"

#include <algorithm>

#include "gui/controls/widgets/parts.h"
#include "gui/runtime/desktop.h"
#include "platform/pool.h"

namespace qorv {
namespace {

constexpr kit::Color kFrameColor = 0xFFF08040;
constexpr kit::Color kImageBackground = 0xFFEFEFEF;
constexpr int kFrameWidth = 2;
constexpr int kDefaultBarHeight = 15;
constexpr int kKeyboardHeightPerBarHeight = 5;

}  // namespace

kit::Rect GetOnScreenKeyboardArea() {
  if (gOnScreenKeyboard == nullptr) return {};
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  IgnoreStatus(gOnScreenKeyboard->GetPosition(gOnScreenKeyboard, 0, &y, &x));
  IgnoreStatus(gOnScreenKeyboard->GetSize(gOnScreenKeyboard, &width, &height));
  return kit::Rect::FromSize(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                             static_cast<int>(height));
}

COnScreenKeyboardWindow::COnScreenKeyboardWindow(CElement& parent)
    : CControl(parent), keyboardImage_(InnerElement().CreateChild()) {
  GetElement()->SetBackgroundColor(kFrameColor);
  GetElement()->SetFocusable(true);
  keyboardImage_.SetBackgroundColor(kImageBackground);
  keyboardImage_.SetFocusable(true);
  keyboardImage_.SetPointerOpaque(true);
  MoveTo(keyboardImage_, {kFrameWidth, kDefaultBarHeight});
}

void COnScreenKeyboardWindow::Surround(const kit::Rect& keyboard) {
  const int bar = keyboard.Height() != 0 ? keyboard.Height() / kKeyboardHeightPerBarHeight
                                         : keyboardImage_.GetY();
  MoveTo(keyboardImage_, {kFrameWidth, bar});
  SetElementSize(keyboardImage_, keyboard.Width(), keyboard.Height());
  MoveTo(*GetElement(), {keyboard.Left - InsetX - kFrameWidth, keyboard.Top - InsetY - bar});
  SetElementSize(*GetElement(), keyboard.Width() + 2 * (InsetX + kFrameWidth),
                 keyboard.Height() + bar + 2 * InsetY + kFrameWidth);
}

void COnScreenKeyboardWindow::Place(ByteSpan bitmap) {
  Surround(GetOnScreenKeyboardArea());
  keyboardImage_.SetShowImage(true);
  keyboardImage_.SetImageFromMemory(bitmap, OnScreenKeyboardProtocol::kGuid);
}

void COnScreenKeyboardWindow::Place() {
  const kit::Rect area = GetOnScreenKeyboardArea();
  const size_t size = area.IsEmpty() ? 0 : sizeof(kit::Pixel) * area.Width() * area.Height();
  uint8_t* pixels = size != 0 ? Buffer::Allocate(size).Release() : nullptr;
  if (pixels == nullptr) return Surround(area);

  IgnoreStatus(gOnScreenKeyboard->GetBitmap(gOnScreenKeyboard, &pixels));
  const Buffer bitmap = Buffer::Adopt(pixels, pixels != nullptr ? size : 0);
  Place(bitmap.Span());
}

void COnScreenKeyboardWindow::OnPointerDown(const PointerEvent& event) {
  Draggable = event.Hit == GetElement();
  CControl::OnPointerDown(event);
  pressed_ = true;
}

void COnScreenKeyboardWindow::OnPointerUp(const PointerEvent& event) {
  CControl::OnPointerUp(event);
  pressed_ = false;
  Draggable = false;
  MoveOntoScreen();
  if (gOnScreenKeyboard != nullptr) {
    IgnoreStatus(gOnScreenKeyboard->SetPosition(gOnScreenKeyboard, 0, keyboardImage_.GetAbsY(),
                                                keyboardImage_.GetAbsX()));
  }
}

void COnScreenKeyboardWindow::MoveOntoScreen() {
  CElement& window = *GetElement();
  const int right = GetDesktop().GetWidth() - window.GetWidth();
  const int bottom = GetDesktop().GetHeight() - window.GetHeight();
  MoveTo(window, {std::max(std::min(window.GetAbsX(), right), 0),
                  std::max(std::min(window.GetAbsY(), bottom), 0)});
}

}  // namespace qorv
