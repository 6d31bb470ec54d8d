#include "board/keyboard/on_screen_keyboard.h"

#include <algorithm>
#include <optional>

#include "board/console/key_input.h"
#include "board/keyboard/key_painter.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace qorv::board {
namespace {

using Self = OnScreenKeyboardProtocol;

constexpr int kBottomMargin = 3;

struct Point {
  int X;
  int Y;
};

struct Keyboard {
  efi::GraphicsOutputProtocol* Display = nullptr;
  Point ScreenSize = {};
  KeyPainter Painter;
  KeyboardLayout Layout = KeyboardLayout::Full;
  std::vector<ScreenKey> Keys = KeysOf(KeyboardLayout::Full);
  std::optional<Point> ChosenPosition;  // Until then: centred at the bottom of the screen.

  bool Shift = false;
  bool CapsLock = false;
  bool ButtonDown = false;
  const ScreenKey* Hovered = nullptr;
  const ScreenKey* Pressed = nullptr;
} gKeyboard;

KeyArea WholeArea() { return gKeyboard.Painter.WholeArea(gKeyboard.Keys); }

Point Position() {
  const int right = std::max(gKeyboard.ScreenSize.X - WholeArea().Width, 0);
  const int bottom = std::max(gKeyboard.ScreenSize.Y - WholeArea().Height, 0);
  const Point wanted = gKeyboard.ChosenPosition.value_or(Point{right / 2, bottom - kBottomMargin});
  return {std::clamp(wanted.X, 0, right), std::clamp(wanted.Y, 0, bottom)};
}

char16_t CharacterOf(const ScreenKey& key) {
  const bool locked = gKeyboard.CapsLock && IsAsciiLetter(key.Plain);
  return gKeyboard.Shift != locked ? key.Shifted : key.Plain;
}

KeyLook LookOf(const ScreenKey& key) {
  const bool latched = (key.Plain == kShiftKey && gKeyboard.Shift) ||
                       (key.Plain == kCapsLockKey && gKeyboard.CapsLock);
  if (latched || &key == gKeyboard.Pressed) return KeyLook::Pressed;
  return &key == gKeyboard.Hovered ? KeyLook::Hovered : KeyLook::Normal;
}

// `area` is one key's or the whole.
void Paint(std::span<efi::BltPixel> pixels, const KeyArea& area) {
  KeyPainter::PaintBackground(pixels);
  for (const ScreenKey& key : gKeyboard.Keys) {
    const KeyArea own = gKeyboard.Painter.AreaOf(key);
    if (!area.Contains(own.Left, own.Top)) continue;
    gKeyboard.Painter.PaintKey(pixels, area, key, CharacterOf(key), LookOf(key));
  }
}

Status Draw(efi::BltPixel* pixels, const KeyArea& area) {
  if (gKeyboard.Display == nullptr) return Status::NotReady;
  return gKeyboard.Display->Blt(gKeyboard.Display, pixels, efi::BltOperation::BufferToVideo, 0, 0,
                                Position().X + area.Left, Position().Y + area.Top, area.Width,
                                area.Height, 0);
}

void Redraw(const KeyArea& area) {
  std::vector<efi::BltPixel> pixels(area.Width * area.Height);
  Paint(pixels, area);
  IgnoreStatus(Draw(pixels.data(), area));
}

void MoveMark(const ScreenKey*& mark, const ScreenKey* key) {
  const ScreenKey* previous = std::exchange(mark, key);
  if (previous == key) return;
  for (const ScreenKey* changed : {previous, key}) {
    if (changed != nullptr) Redraw(gKeyboard.Painter.AreaOf(*changed));
  }
}

void ForgetKeys() {
  gKeyboard.Shift = gKeyboard.CapsLock = gKeyboard.ButtonDown = false;
  gKeyboard.Hovered = gKeyboard.Pressed = nullptr;
}

void Strike(const ScreenKey& key) {
  if (key.Plain == kShiftKey) {
    gKeyboard.Shift = !gKeyboard.Shift;
  } else if (key.Plain == kCapsLockKey) {
    gKeyboard.CapsLock = !gKeyboard.CapsLock;
  } else {
    InjectKey(CharacterOf(key));
    if (!std::exchange(gKeyboard.Shift, false)) return;
  }
  Redraw(WholeArea());
}

const ScreenKey* KeyUnder(PointerInputProtocol& pointer) {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  if (Failed(pointer.GetPosition(&pointer, &x, &y, &z))) return nullptr;
  const Point corner = Position();
  for (const ScreenKey& key : gKeyboard.Keys) {
    if (gKeyboard.Painter.AreaOf(key).Contains(x - corner.X, y - corner.Y)) return &key;
  }
  return nullptr;
}

// The pointer is read here and not from a timer, since drawing must not interrupt the program.
Status EFIAPI SetPointer(Self* self, PointerInputProtocol* pointer) {
  if (!self->Visible) return Status::Success;
  auto button = PointerButtonCode::None;
  if (pointer != nullptr) IgnoreStatus(pointer->GetButtonCode(pointer, &button));
  const ScreenKey* key = pointer != nullptr ? KeyUnder(*pointer) : nullptr;
  MoveMark(gKeyboard.Hovered, key);

  const bool down = button == PointerButtonCode::Primary;
  if (std::exchange(gKeyboard.ButtonDown, down) == down) return Status::Success;
  const bool struck = !down && key != nullptr && key == gKeyboard.Pressed;
  MoveMark(gKeyboard.Pressed, down ? key : nullptr);
  if (struck) Strike(*key);
  return Status::Success;
}

Status EFIAPI SetDisplay(Self*, efi::GraphicsOutputProtocol* display, bool attach) {
  gKeyboard.Display = attach ? display : nullptr;
  return Status::Success;
}

Status EFIAPI Start(Self*) {
  if (gKeyboard.Display == nullptr) return Status::NotReady;
  const efi::GraphicsModeInfo& mode = *gKeyboard.Display->Mode->Info;
  gKeyboard.ScreenSize = {static_cast<int>(mode.HorizontalResolution),
                          static_cast<int>(mode.VerticalResolution)};
  gKeyboard.Painter = KeyPainter(mode.VerticalResolution);
  gKeyboard.ChosenPosition.reset();
  return Status::Success;
}

Status EFIAPI Show(Self* self) {
  self->Visible = true;
  return Status::Success;
}

Status EFIAPI Hide(Self* self) {
  ForgetKeys();
  return std::exchange(self->Visible, false) ? Draw(nullptr, WholeArea()) : Status::Success;
}

Status EFIAPI SetLayout(Self* self, KeyboardLayout layout) {
  if (layout == KeyboardLayout::None || layout == gKeyboard.Layout) return Status::Success;
  ForgetKeys();
  gKeyboard.Layout = layout;
  gKeyboard.Keys = KeysOf(layout);
  if (self->Visible) Redraw(WholeArea());
  return Status::Success;
}

Status Answer(uint32_t* x, uint32_t* y, Point point) {
  if (x == nullptr || y == nullptr) return Status::InvalidParameter;
  *x = point.X;
  *y = point.Y;
  return Status::Success;
}

Status EFIAPI GetSize(Self*, uint32_t* width, uint32_t* height) {
  return Answer(width, height, {WholeArea().Width, WholeArea().Height});
}

Status EFIAPI GetPosition(Self*, uint32_t, uint32_t* y, uint32_t* x) {
  return Answer(x, y, Position());
}

Status EFIAPI SetPosition(Self*, uint32_t, uint32_t y, uint32_t x) {
  gKeyboard.ChosenPosition = {static_cast<int>(x), static_cast<int>(y)};
  return Status::Success;
}

Status EFIAPI GetBitmap(Self*, uint8_t** pixels) {
  if (pixels == nullptr || *pixels == nullptr) return Status::InvalidParameter;
  const KeyArea area = WholeArea();
  Paint({reinterpret_cast<efi::BltPixel*>(*pixels), static_cast<size_t>(area.Width * area.Height)},
        area);
  return Status::Success;
}

Self gProtocol = {
    .Start = Start,
    .Show = Show,
    .Hide = Hide,
    .SetLayout = SetLayout,
    .GetSize = GetSize,
    .SetPosition = SetPosition,
    .GetPosition = GetPosition,
    .SetPointer = SetPointer,
    .Stop = Hide,
    .SetDisplay = SetDisplay,
    .GetBitmap = GetBitmap,
};

}  // namespace

Status InstallOnScreenKeyboard() { return InstallOnNewHandle(gProtocol); }

}  // namespace qorv::board
