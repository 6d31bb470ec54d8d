/*
 * Counts periodic timers down on one application timer. Element and client timers live in two
 * fixed tables, where starting one takes the first inactive entry and cancelling clears its flag.
 * Each tick serves the elements first, then the clients.
 */
#include "gui/runtime/timer_service.h"

#include "gui/runtime/application.h"

namespace qorv {
namespace {

constexpr TimerHandle kClientHandleFlag = 0x80000000;

// Reloads before the handler runs, which may stop the timer, reuse its entry or tick again from a
// modal loop.
bool CountDown(auto& entry) {
  // A period of 3 fires on every third tick. A period of 0 wraps the count instead of firing.
  if (!entry.Active || --entry.Count != 0) return false;
  entry.Count = entry.Reload;
  return true;
}

}  // namespace

CTimerService::CTimerService() { GetGuiApplication().AddTimer(*this, kTickMs); }

TimerHandle CTimerService::AddTimerClient(ITimerClient& client, uint32_t periodTicks) {
  const auto entry = std::ranges::find(clientTimers_, false, &ClientTimerEntry::Active);
  if (entry == clientTimers_.end()) return kTimersExhausted;
  *entry = {true, &client, periodTicks, periodTicks};
  return kClientHandleFlag | static_cast<TimerHandle>(entry - clientTimers_.begin());
}

ElementTimerEntry* CTimerService::AddElementTimer(CElement& element, uint32_t periodTicks,
                                                  uint32_t argument) {
  const auto entry = std::ranges::find(elementTimers_, false, &ElementTimerEntry::Active);
  if (entry == elementTimers_.end()) return nullptr;
  *entry = {true, &element, periodTicks, periodTicks, argument};
  return &*entry;
}

void CTimerService::Cancel(TimerHandle handle) {
  // A handle is just an entry's index, so one kept after cancelling may name another client's
  // timer. kTimersExhausted leaves an index beyond the table.
  const size_t index = handle & ~kClientHandleFlag;
  if (handle == kNoTimer || index >= kEntryCount) return;
  (handle & kClientHandleFlag ? clientTimers_[index].Active : elementTimers_[index].Active) = false;
}

void CTimerService::OnTimer() {
  for (ElementTimerEntry& entry : elementTimers_) {
    if (CountDown(entry) && entry.Element) entry.Element->OnTimer(entry.Argument);
  }
  for (ClientTimerEntry& entry : clientTimers_) {
    if (CountDown(entry)) entry.Client->OnTimer();
  }
}

CTimerService& GetTimerService() {
  // Never destroyed, so a static ScopedTimer can still stop at exit.
  static CTimerService& service = *new CTimerService;
  return service;
}

void ScopedTimer::Start(ITimerClient& client, uint32_t periodTicks) {
  // Frees the old entry first, so that it can be taken again when the table is full.
  Stop();
  handle_ = GetTimerService().AddTimerClient(client, periodTicks);
}

void ScopedTimer::Stop() {
  if (IsRunning()) GetTimerService().Cancel(handle_);
  handle_ = kNoTimer;
}

}  // namespace qorv
