#include "gui/runtime/application.h"
#include "gui/runtime/cursor.h"
#include "gui/runtime/pointer_router.h"

namespace qorv {

void CGuiApplication::SetPointerDevice(std::unique_ptr<IPointerDevice> device) {
  pointerDevice_ = std::move(device);
  heldButton_ = Button::None;
  pointerPlaced_ = false;
}

bool CGuiApplication::PollPointer() {
  PointerState state;
  if (!pointerDevice_ || Failed(pointerDevice_->ReadState(state))) return false;

  if (state.Up || state.Down) {
    key_.ScanCode = state.Up ? efi::ScanCode::Up : efi::ScanCode::Down;
    key_.UnicodeChar = 0;
    DispatchKey();
    return true;
  }

  pointerPosition_ = {static_cast<int>(state.X), static_cast<int>(state.Y)};
  pointerPlaced_ = true;
  MoveCursor(pointerPosition_);
  DispatchButton(state.Primary     ? Button::Primary
                 : state.Secondary ? Button::Secondary
                 : state.Auxiliary ? Button::Auxiliary
                                   : Button::None);
  return true;
}

void CGuiApplication::DispatchButton(Button button) {
  // Recorded first: a handler may run a modal loop, which goes on from this state.
  const Button previous = std::exchange(heldButton_, button);
  if (button == Button::Auxiliary) {
    SendToPointerListeners(&IPointerListener::OnAuxButton);
  } else if (button == previous) {
    return SendToPointerListeners(&IPointerListener::OnPointerMove);
  } else if (button == Button::Primary) {
    SendToPointerListeners(&IPointerListener::OnPrimaryDown);
  } else if (button == Button::Secondary) {
    SendToPointerListeners(&IPointerListener::OnSecondaryDown);
  }

  if (previous == Button::Primary) SendToPointerListeners(&IPointerListener::OnPrimaryUp);
  if (previous == Button::Secondary) SendToPointerListeners(&IPointerListener::OnSecondaryUp);
  if (button == Button::None) SendToPointerListeners(&IPointerListener::OnPointerMove);
}

void CGuiApplication::FollowTreeUnderPointer() {
  if (pointerPlaced_ && heldButton_ == Button::None) {
    GetPointerRouter().OnTreeChanged(pointerPosition_);
  }
}

void CGuiApplication::SendToPointerListeners(void (IPointerListener::*handler)(kit::Point)) {
  pointerListeners_.ForEach(
      [&](IPointerListener& listener) { (listener.*handler)(pointerPosition_); });
}

void CGuiApplication::ResetPointerListeners() {
  CPointerRouter& router = GetPointerRouter();
  router.CancelClick();
  pointerListeners_.ForEach([&](IPointerListener& listener) {
    if (&listener != &router) pointerListeners_.Remove(listener);
    listener.OnPrimaryUp({});
  });
}

}  // namespace qorv
