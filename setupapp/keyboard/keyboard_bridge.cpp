#include "setupapp/keyboard/keyboard_bridge.h"

#include "gui/controls/widgets/keyboard_window.h"
#include "gui/controls/widgets/parts.h"
#include "gui/controls/widgets/upcalls.h"
#include "gui/runtime/desktop.h"
#include "gui/runtime/scale.h"
#include "platform/handles.h"
#include "setupapp/keyboard/keyboard_display.h"
#include "setupapp/session/pointer_device.h"
#include "setupapp/theme/theme.h"

namespace qorv {
namespace {

constexpr int kGripWidth = 44;
constexpr int kGripHeight = 4;
constexpr int kGripTop = 14;

efi::GraphicsOutputProtocol gKeyboardDisplay;
PointerInputProtocol gKeyboardPointer;
bool gKeyboardShownForField;

bool IsKeyboardShown() { return gOnScreenKeyboard && gOnScreenKeyboard->Visible; }

bool IsOnKeys(int x, int y) {
  if (!IsKeyboardShown() || gOnScreenKeyboardWindow->IsBeingDragged()) return false;
  const kit::Rect area = GetOnScreenKeyboardArea();
  return x > area.Left && x < area.Right && y > area.Top && y < area.Bottom;
}

// Whether the keyboard is to see the pointer now, as the status that it gets.
Status PointerAccess() {
  if (!IsKeyboardShown()) return Status::Unsupported;
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  IgnoreStatus(gPointerInput->GetPosition(gPointerInput, &x, &y, &z));
  return IsOnKeys(x, y) ? Status::Success : Status::NotReady;
}

Status EFIAPI FilteredPointerGetPosition(PointerInputProtocol*, int32_t* x, int32_t* y,
                                         int32_t* z) {
  if (!gOnScreenKeyboard) return Status::Success;
  const Status access = PointerAccess();
  if (access == Status::NotReady) *x = *y = *z = 0;
  return Failed(access) ? access : gPointerInput->GetPosition(gPointerInput, x, y, z);
}

Status EFIAPI FilteredPointerGetClickCode(PointerInputProtocol*, PointerButtonCode* code) {
  if (!gOnScreenKeyboard) return Status::Success;
  const Status access = PointerAccess();
  if (access == Status::NotReady) *code = PointerButtonCode::None;
  return Failed(access) ? access : gPointerInput->GetButtonCode(gPointerInput, code);
}

void CreateKeyboardWindow() {
  auto& window = CreateWidget<COnScreenKeyboardWindow>(*GetDesktop().GetContentElement());
  gOnScreenKeyboardWindow = &window;
  CElement& frame = *window.GetElement();
  frame.SetBackgroundColor(theme::kLine);
  frame.SetVisible(false);

  // Shows that the bar can be dragged.
  CElement& grip = frame.CreateChild();
  grip.SetBackgroundColor(theme::kMuted);
  SetElementSize(grip, ScaleY(kGripWidth), ScaleY(kGripHeight));
  grip.SetY(ScaleY(kGripTop));
  grip.SetHAlign(Alignment::Center);
}

Status LocateOnScreenKeyboard() {
  if (gOnScreenKeyboard) return Status::Success;
  auto* keyboard = LocateProtocol<OnScreenKeyboardProtocol>();
  if (!keyboard || !gPointerInput) return Status::NotFound;

  gOnScreenKeyboard = keyboard;
  gKeyboardDisplay = MakeKeyboardDisplay();
  gKeyboardPointer = *gPointerInput;
  gKeyboardPointer.GetPosition = FilteredPointerGetPosition;
  gKeyboardPointer.GetButtonCode = FilteredPointerGetClickCode;
  CreateKeyboardWindow();
  IgnoreStatus(keyboard->SetPointer(keyboard, &gKeyboardPointer));
  IgnoreStatus(keyboard->SetDisplay(keyboard, &gKeyboardDisplay, true));
  IgnoreStatus(keyboard->Start(keyboard));
  return Status::Success;
}

void ShowOnScreenKeyboardWindow() {
  IgnoreStatus(gOnScreenKeyboard->Show(gOnScreenKeyboard));
  gOnScreenKeyboardWindow->GetElement()->SetVisible(true);
  gOnScreenKeyboardWindow->Place();
  gOnScreenKeyboardWindow->GetElement()->BringToFront();
}

void SetKeyboardLayout(KeyboardLayout layout) {
  IgnoreStatus(gOnScreenKeyboard->SetLayout(gOnScreenKeyboard, layout));
}

}  // namespace

Status ShowOnScreenKeyboard(OnScreenKeyboardMode mode) {
  RETURN_IF_ERROR(LocateOnScreenKeyboard());
  if (mode != OnScreenKeyboardMode::Unchanged) {
    SetKeyboardLayout(mode == OnScreenKeyboardMode::Decimal ? KeyboardLayout::Decimal
                                                            : KeyboardLayout::Full);
  }
  if (!IsKeyboardShown()) ShowOnScreenKeyboardWindow();
  gKeyboardShownForField = true;
  return Status::Success;
}

void HideOnScreenKeyboard() {
  if (!gOnScreenKeyboard) return;
  if (gKeyboardShownForField) CloseOnScreenKeyboard();
  SetKeyboardLayout(KeyboardLayout::None);
}

bool IsOnScreenKeyboardOpenForField() { return gKeyboardShownForField && IsKeyboardShown(); }

bool HitTestOnScreenKeyboard(int x, int y) {
  if (!gOnScreenKeyboard) return false;
  const bool hit = IsOnKeys(x, y);
  IgnoreStatus(gOnScreenKeyboard->SetPointer(gOnScreenKeyboard, hit ? &gKeyboardPointer : nullptr));
  return hit;
}

void CloseOnScreenKeyboard() {
  gKeyboardShownForField = false;
  if (!IsKeyboardShown()) return;
  IgnoreStatus(gOnScreenKeyboard->Hide(gOnScreenKeyboard));
  gOnScreenKeyboardWindow->GetElement()->SetVisible(false);
  gOnScreenKeyboardWindow->GetElement()->SendToBack();
}

void ReleaseOnScreenKeyboard() {
  if (!gOnScreenKeyboard) return;
  CloseOnScreenKeyboard();
  IgnoreStatus(gOnScreenKeyboard->Stop(gOnScreenKeyboard));
  IgnoreStatus(gOnScreenKeyboard->SetDisplay(gOnScreenKeyboard, nullptr, false));
  gOnScreenKeyboard = nullptr;
  gOnScreenKeyboardWindow->GetElement()->RemoveFromParent();
  gOnScreenKeyboardWindow = nullptr;
}

}  // namespace qorv
