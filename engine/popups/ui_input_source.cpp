#include "engine/popups/ui_input_source.h"

#include <chrono>

#include "engine/keys/keyboard.h"
#include "engine/screen/screen_buffer.h"

namespace qorv {
namespace {

constexpr std::chrono::milliseconds kTick{100};

}  // namespace

UiInputSource::UiInputSource() : timer_(Event::Timer(OnTick, this)) {
  IgnoreStatus(timer_.StartPeriodic(kTick));
}

void EFIAPI UiInputSource::OnTick(efi::EventHandle, void* self) {
  ++static_cast<UiInputSource*>(self)->ticks_;
}

Status UiInputSource::GetAction() {
  if (action_.Type != UI_ACTION_NONE) return Status::Success;
  if (const uint32_t ticks = ticks_.exchange(0); ticks != 0) {
    action_ = {.Type = UI_ACTION_TIMER, .Ticks = ticks};
    return Status::Success;
  }
  RETURN_IF_ERROR(WaitForKeyWithTimeout(action_.Key));
  action_.Type = UI_ACTION_KEY;
  return Status::Success;
}

void UiInputSource::ClearAction() { Wipe(&action_, sizeof action_); }

Status UiInputSource::NextAction() {
  ClearAction();
  return GetAction();
}

Status RunPopup(UiObject& popup, const std::function<bool()>& isDone) {
  UiInputSource input;
  while (!isDone()) {
    IgnoreStatus(popup.Draw());
    FlushScreenBuffer();
    Status status = Status::NotReady;
    // A popup changes with keys only, and drawing it on every tick would make its cursor flicker.
    while (status == Status::NotReady || input.Action().Type == UI_ACTION_TIMER)
      status = input.NextAction();
    RETURN_IF_ERROR(status);
    IgnoreStatus(popup.HandleAction(input.Action()));
  }
  return Status::Success;
}

}  // namespace qorv
