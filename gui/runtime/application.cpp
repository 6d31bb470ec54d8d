#include "gui/runtime/application.h"

#include "gui/runtime/clock.h"
#include "gui/runtime/render_surface.h"
#include "gui/runtime/upcalls.h"
#include "platform/assert.h"
#include "platform/handles.h"
#include "platform/hardware.h"

namespace qorv {
namespace {

// Paces a loop that has nothing to lay out, so that it does not poll the devices flat out.
void Idle() {
  constexpr int kIdleSurfaceSize = 200;
  const CRenderSurface surface(kIdleSurfaceSize, kIdleSurfaceSize);
}

template <class Entry, size_t Count>
int TakeFreeSlot(std::array<Entry, Count>& slots, const Entry& entry) {
  const auto slot = std::ranges::find(slots, nullptr, &Entry::Client);
  if (slot == slots.end()) return kNoSlot;
  *slot = entry;
  return static_cast<int>(slot - slots.begin());
}

}  // namespace

bool ModalLoopExitRequest = false;

CGuiApplication::CGuiApplication()
    : keyCodeInput_(HandleProtocol<KeyCodeInputProtocol>(gSystemTable->ConsoleInHandle)) {
  if (!keyCodeInput_) {
    textInput_ = HandleProtocol<efi::SimpleTextInputExProtocol>(gSystemTable->ConsoleInHandle);
  }
}

void CGuiApplication::Run() {
  quit_ = false;
  do {
    RunPass();
  } while (!quit_);
}

void CGuiApplication::RunPass() {
  UpdateScreenAndPollInput();
  ApplyPendingFormChanges();
  GetDeferredEventQueue().Flush();
  if (pointerDevice_) pointerDevice_->EndPass();
}

void CGuiApplication::RunModal() {
  modalExit_ = false;
  do {
    UpdateScreenAndPollInput();
    GetDeferredEventQueue().Flush();
    if (ModalLoopExitRequest) modalExit_ = true;
  } while (!modalExit_);
}

void CGuiApplication::UpdateScreenAndPollInput() {
  const bool laidOut = NotifyIfRequested(GUI_NOTIFY_LAYOUT);
  if (!laidOut) Idle();
  NotifyIfRequested(GUI_NOTIFY_REPAINT);
  NotifyIfRequested(GUI_NOTIFY_ANIMATION);
  CpuPause();
  PollKeyboard();
  // Whatever changes the tree has it laid out.
  if (!PollPointer() && laidOut) FollowTreeUnderPointer();
  PollTimers();
}

int CGuiApplication::AddNotificationClient(INotificationClient& client, GuiNotification code,
                                           uint32_t argument) {
  return TakeFreeSlot(subscriptions_, {&client, code, argument});
}

bool CGuiApplication::NotifyIfRequested(GuiNotification code) {
  if (!std::exchange(requested_[code], false)) return false;
  Notify(code);
  return true;
}

void CGuiApplication::Notify(GuiNotification code) {
  for (const Subscription& subscription : subscriptions_) {
    if (subscription.Client && subscription.Code == code) {
      subscription.Client->Notify(code, subscription.Argument);
    }
  }
}

int CGuiApplication::AddTimer(ITimerClient& client, uint32_t periodMs) {
  QORV_ASSERT(periodMs != 0);
  return TakeFreeSlot(timers_, {&client, periodMs, GetGuiMilliseconds()});
}

void CGuiApplication::PollTimers() {
  const uint64_t now = GetGuiMilliseconds();
  for (Timer& timer : timers_) {
    // The base moves first: a handler may run a modal loop, which polls this timer again.
    while (timer.Client && now >= timer.BaseMs + timer.PeriodMs) {
      timer.BaseMs += timer.PeriodMs;
      timer.Client->OnTimer();
    }
  }
}

CGuiApplication& GetGuiApplication() {
  static CGuiApplication& application = *new CGuiApplication;
  return application;
}

}  // namespace qorv
