// Events, timers and task priorities, by the rules of real firmware: a notification waits until the
// running priority is below its own, and higher ones run first.

#include "tests/firmware/events.h"

#include <algorithm>
#include <map>

#include "tests/firmware/internal.h"
#include "tests/firmware/machine.h"

namespace qorv::test {
namespace {

using efi::EventHandle;
using efi::Tpl;

constexpr uint64_t kNanosecondsPerUnit = 100;
constexpr uint64_t kNever = INT64_MAX;
constexpr Duration kTimerTick = 10ms;
constexpr Duration kPollCost = 250us;

struct EventRecord {
  uint32_t Type;
  Tpl Level;
  efi::EventNotify Notify;
  void* Context;
  std::optional<Guid> Group;
  bool Signalled = false;
  uint64_t Due = kNever;
  uint64_t Period = 0;
};

// Handles are serial numbers, so that a closed one is never mistaken for a new one.
auto& gEvents = *new std::map<EventHandle, EventRecord>;
auto& gPending = *new std::vector<EventHandle>;
uintptr_t gLastHandle;
Tpl gTpl = Tpl::Application;

EventRecord& Find(EventHandle handle) {
  const auto event = gEvents.find(handle);
  if (event == gEvents.end()) Violation("use of an event that is not open");
  return event->second;
}

void RunPendingNotifications() {
  while (!gPending.empty()) {
    const auto next = std::ranges::max_element(
        gPending, {}, [](EventHandle handle) { return Find(handle).Level; });
    const EventHandle handle = *next;
    EventRecord& event = Find(handle);
    if (event.Level <= gTpl) return;
    gPending.erase(next);
    if ((event.Type & efi::kEventNotifySignal) != 0) event.Signalled = false;
    const Tpl previous = std::exchange(gTpl, event.Level);
    event.Notify(handle, event.Context);
    gTpl = previous;
  }
}

void Queue(EventHandle handle) {
  if (std::ranges::count(gPending, handle) == 0) gPending.push_back(handle);
}

void MarkSignalled(EventHandle handle, EventRecord& event) {
  event.Signalled = true;
  if ((event.Type & efi::kEventNotifySignal) != 0) Queue(handle);
}

Tpl EFIAPI RaiseTpl(Tpl level) {
  if (level < gTpl) Violation("RaiseTpl to a lower level");
  return std::exchange(gTpl, level);
}

void EFIAPI RestoreTpl(Tpl level) {
  if (level > gTpl) Violation("RestoreTpl to a higher level");
  gTpl = level;
  RunPendingNotifications();
}

Status EFIAPI CreateEventEx(uint32_t type, Tpl level, efi::EventNotify notify, void* context,
                            const Guid* group, EventHandle* handle) {
  const bool notifies = (type & (efi::kEventNotifySignal | efi::kEventNotifyWait)) != 0;
  if (notifies && (notify == nullptr || level <= Tpl::Application)) return Status::InvalidParameter;
  *handle = reinterpret_cast<EventHandle>(++gLastHandle);
  gEvents[*handle] = {type, level, notify, context,
                      group != nullptr ? std::optional(*group) : std::nullopt};
  return Status::Success;
}

Status EFIAPI CreateEvent(uint32_t type, Tpl level, efi::EventNotify notify, void* context,
                          EventHandle* handle) {
  return CreateEventEx(type, level, notify, context, nullptr, handle);
}

Status EFIAPI SetTimer(EventHandle handle, efi::TimerDelay type, uint64_t units) {
  EventRecord& event = Find(handle);
  if ((event.Type & efi::kEventTimer) == 0) return Status::InvalidParameter;
  const uint64_t delay = units != 0 ? units * kNanosecondsPerUnit : kTimerTick.count();
  event.Due = type == efi::TimerDelay::Cancel ? kNever : Now().count() + delay;
  event.Period = type == efi::TimerDelay::Periodic ? delay : 0;
  return Status::Success;
}

Status EFIAPI SignalEvent(EventHandle handle) {
  const std::optional<Guid> group = Find(handle).Group;
  for (auto& [other, event] : gEvents) {
    if (other == handle || (group && event.Group == group)) MarkSignalled(other, event);
  }
  RunPendingNotifications();
  return Status::Success;
}

Status EFIAPI CloseEvent(EventHandle handle) {
  Find(handle);
  gEvents.erase(handle);
  std::erase(gPending, handle);
  ForgetProtocolNotifications(handle);
  return Status::Success;
}

Status Check(EventHandle handle) {
  if (handle == nullptr || (Find(handle).Type & efi::kEventNotifySignal) != 0)
    return Status::InvalidParameter;
  if (!Find(handle).Signalled && (Find(handle).Type & efi::kEventNotifyWait) != 0) {
    Queue(handle);
    RunPendingNotifications();
  }
  return std::exchange(Find(handle).Signalled, false) ? Status::Success : Status::NotReady;
}

Status EFIAPI CheckEvent(EventHandle handle) {
  const Status status = Check(handle);
  if (status == Status::NotReady) PassTime(kPollCost);
  return status;
}

Status EFIAPI WaitForEvent(size_t count, const EventHandle* handles, size_t* index) {
  if (count == 0) return Status::InvalidParameter;
  if (gTpl != Tpl::Application) return Status::Unsupported;
  for (;; PassTime(kTimerTick / 2)) {
    for (*index = 0; *index < count; ++*index) {
      if (const Status status = Check(handles[*index]); status != Status::NotReady) return status;
    }
  }
}

Status EFIAPI StallClock(size_t microseconds) {
  PassTime(std::chrono::microseconds(microseconds));
  return Status::Success;
}

}  // namespace

void AddEventServices(efi::BootServices& services) {
  services.RaiseTpl = RaiseTpl;
  services.RestoreTpl = RestoreTpl;
  services.CreateEvent = CreateEvent;
  services.CreateEventEx = CreateEventEx;
  services.SetTimer = SetTimer;
  services.SignalEvent = SignalEvent;
  services.CloseEvent = CloseEvent;
  services.CheckEvent = CheckEvent;
  services.WaitForEvent = WaitForEvent;
  services.Stall = StallClock;
}

uint64_t FireDueTimers(uint64_t now) {
  for (auto& [handle, event] : gEvents) {
    if (event.Due > now) continue;
    event.Due = event.Period != 0 ? now + event.Period : kNever;
    MarkSignalled(handle, event);
  }
  RunPendingNotifications();
  uint64_t next = kNever;
  for (const auto& [handle, event] : gEvents) next = std::min(next, event.Due);
  return next;
}

Tpl RunningTpl() { return gTpl; }

size_t OpenEventCount() { return gEvents.size(); }

}  // namespace qorv::test
