#pragma once

#include <atomic>

#include "engine/keys/keyboard.h"
#include "engine/popups/ui_object.h"
#include "platform/event.h"

namespace qorv {

// Turns the keyboard and a 0.1 s timer into actions.
class UiInputSource {
 public:
  UiInputSource();
  UiInputSource(const UiInputSource&) = delete;
  ~UiInputSource() { ClearAction(); }

  // Makes an action pending, unless one still is. NotReady when nothing happened within 50 ms; any
  // other failure means that no key will ever come.
  Status GetAction();
  // Drops the pending action and waits for the next one.
  Status NextAction();
  void ClearAction();
  UiActionRecord& Action() { return action_; }

 private:
  static void EFIAPI OnTick(efi::EventHandle event, void* self);

  KeyboardClaim keyboard_;
  UiActionRecord action_;
  std::atomic<uint32_t> ticks_ = 0;
  Event timer_;
};

// Draws the popup and hands it actions until `isDone`, or until the keyboard fails.
Status RunPopup(UiObject& popup, const std::function<bool()>& isDone);

}  // namespace qorv
