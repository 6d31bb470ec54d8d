/*
 * Answers the on-screen keyboard protocol from two variables, a rectangle and a layout, without
 * any firmware driver. ShowFakeKeyboard fills the rectangle and publishes the protocol before it
 * creates and places the window, so the callbacks have an area to report by then. The state is
 * shared by the whole program, so a second call changes the same keyboard instead of adding one.
 */
#include "tests/probes/gallery/fake_keyboard.h"

#include "tests/probes/gallery/looks.h"

namespace qorv::test {
namespace {

using Self = OnScreenKeyboardProtocol;

// In screen pixels. ShowFakeKeyboard alone sets the size; SetPosition moves the rectangle and
// keeps it.
kit::Rect gArea;
KeyboardLayout gLayout;

// What the program asks of a keyboard that this one has no use for: it is told the pointer after
// every poll of the pointer, for one.
template <class... Arguments>
Status EFIAPI Accept(Self*, Arguments...) {
  return Status::Success;
}

template <bool kVisible>
Status EFIAPI SetVisible(Self* self) {
  self->Visible = kVisible;
  return Status::Success;
}

Status EFIAPI SetLayout(Self*, KeyboardLayout layout) {
  gLayout = layout;
  return Status::Success;
}

Status EFIAPI GetSize(Self*, uint32_t* width, uint32_t* height) {
  *width = gArea.Width();
  *height = gArea.Height();
  return Status::Success;
}

// The protocol passes y before x, while FromSize takes x first. Both are uint32_t, so the compiler
// would not notice a swap.
Status EFIAPI SetPosition(Self*, uint32_t, uint32_t y, uint32_t x) {
  gArea =
      kit::Rect::FromSize(static_cast<int>(x), static_cast<int>(y), gArea.Width(), gArea.Height());
  return Status::Success;
}

Status EFIAPI GetPosition(Self*, uint32_t, uint32_t* y, uint32_t* x) {
  *x = gArea.Left;
  *y = gArea.Top;
  return Status::Success;
}

// The caller owns the buffer, which must hold width times height colors. Rows follow each other
// without padding.
Status EFIAPI GetBitmap(Self*, uint8_t** pixels) {
  constexpr int kKeyPitch = 25;
  constexpr int kGap = 3;
  auto* pixel = reinterpret_cast<kit::Color*>(*pixels);
  for (int y = 0; y < gArea.Height(); ++y) {
    // Columns 0 to 2 of each 25 are gap and 3 to 24 are key; rows follow the same rule.
    for (int x = 0; x < gArea.Width(); ++x) {
      *pixel++ = x % kKeyPitch < kGap || y % kKeyPitch < kGap ? kSurface : kLine;
    }
  }
  return Status::Success;
}

OnScreenKeyboardProtocol gKeyboard{.Start = Accept<>,
                                   .Show = SetVisible<true>,
                                   .Hide = SetVisible<false>,
                                   .SetLayout = SetLayout,
                                   .GetSize = GetSize,
                                   .SetPosition = SetPosition,
                                   .GetPosition = GetPosition,
                                   .SetPointer = Accept<PointerInputProtocol*>,
                                   .Stop = Accept<>,
                                   .SetDisplay = Accept<efi::GraphicsOutputProtocol*, bool>,
                                   .GetBitmap = GetBitmap};

}  // namespace

COnScreenKeyboardWindow& ShowFakeKeyboard(CElement& parent, const kit::Rect& area) {
  gArea = area;
  gKeyboard.Visible = true;
  gOnScreenKeyboard = &gKeyboard;
  auto& window = CreateWidget<COnScreenKeyboardWindow>(parent);
  gOnScreenKeyboardWindow = &window;
  window.Place();
  return window;
}

KeyboardLayout FakeKeyboardLayout() { return gLayout; }

}  // namespace qorv::test
