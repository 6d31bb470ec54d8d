#include "platform/event.h"

#include <memory>
#include <new>

namespace qorv {

struct EventNotifier {
  efi::EventNotify Notify;
  void* Context;
  efi::EventHandle Handle = nullptr;
  bool Deferred = false;
  EventNotifier* NextDeferred = nullptr;
};

namespace {

constexpr uint64_t kTimerUnitsPerMicrosecond = 10;

// The deferred notifications, oldest first. Changed only at TPL_CALLBACK or above.
size_t gDeferrals;
EventNotifier* gFirstDeferred;
EventNotifier** gDeferredEnd = &gFirstDeferred;

void EFIAPI NotifyOrDefer(efi::EventHandle event, void* context) {
  auto& notifier = *static_cast<EventNotifier*>(context);
  if (gDeferrals == 0) return notifier.Notify(event, notifier.Context);
  if (notifier.Deferred) return;
  notifier.Deferred = true;
  notifier.NextDeferred = nullptr;
  *gDeferredEnd = &notifier;
  gDeferredEnd = &notifier.NextDeferred;
}

EventNotifier* TakeFirstDeferred() {
  EventNotifier* first = gFirstDeferred;
  if (first == nullptr) return nullptr;
  gFirstDeferred = first->NextDeferred;
  if (gFirstDeferred == nullptr) gDeferredEnd = &gFirstDeferred;
  first->Deferred = false;
  return first;
}

void ForgetDeferred(EventNotifier& notifier) {
  const RaisedTpl hold = HoldNotifications();
  if (!notifier.Deferred) return;
  for (EventNotifier** link = &gFirstDeferred; *link != nullptr; link = &(*link)->NextDeferred) {
    if (*link != &notifier) continue;
    *link = notifier.NextDeferred;
    if (gDeferredEnd == &notifier.NextDeferred) gDeferredEnd = link;
    return;
  }
}

Status SetTimer(efi::EventHandle timer, efi::TimerDelay type, std::chrono::microseconds time) {
  if (timer == nullptr) return Status::OutOfResources;
  return gBootServices->SetTimer(timer, type, time.count() * kTimerUnitsPerMicrosecond);
}

void EFIAPI IgnoreEvent(efi::EventHandle, void*) {}

}  // namespace

Event Event::Create(uint32_t type, efi::EventNotify notify, void* context, const Guid* group) {
  std::unique_ptr<EventNotifier> notifier;
  if (notify != nullptr) {
    notifier.reset(new (std::nothrow) EventNotifier{notify, context});
    if (!notifier) return {};
  }
  efi::EventHandle handle = nullptr;
  const Status status =
      gBootServices->CreateEventEx(type, efi::Tpl::Callback, notifier ? NotifyOrDefer : nullptr,
                                   notifier ? notifier.get() : context, group, &handle);
  if (Failed(status)) return {};
  Event event(handle);
  if (notifier) notifier->Handle = handle;
  event.notifier_ = notifier.release();
  return event;
}

Event& Event::operator=(Event&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
    notifier_ = std::exchange(other.notifier_, nullptr);
  }
  return *this;
}

Event Event::Timer() { return Create(efi::kEventTimer, nullptr, nullptr); }

Event Event::Timer(efi::EventNotify notify, void* context) {
  return Create(efi::kEventTimer | efi::kEventNotifySignal, notify, context);
}

Event Event::Notification(efi::EventNotify notify, void* context) {
  return Create(efi::kEventNotifySignal, notify, context);
}

Event Event::InGroup(const Guid& group, efi::EventNotify notify, void* context) {
  return Create(efi::kEventNotifySignal, notify, context, &group);
}

Event Event::OnProtocol(const Guid& protocol, efi::EventNotify notify, void* context,
                        void** registration) {
  Event event = Notification(notify, context);
  void* unused = nullptr;
  if (registration == nullptr) registration = &unused;
  if (event &&
      Failed(gBootServices->RegisterProtocolNotify(&protocol, event.Get(), registration))) {
    event.Close();
  }
  return event;
}

Status Event::StartOnce(std::chrono::microseconds delay) const {
  return SetTimer(handle_, efi::TimerDelay::Relative, delay);
}

Status Event::StartPeriodic(std::chrono::microseconds period) const {
  return SetTimer(handle_, efi::TimerDelay::Periodic, period);
}

void Event::Signal() const {
  if (handle_ != nullptr) IgnoreStatus(gBootServices->SignalEvent(handle_));
}

void Event::Close() {
  if (handle_ != nullptr) IgnoreStatus(gBootServices->CloseEvent(std::exchange(handle_, nullptr)));
  if (notifier_ == nullptr) return;
  ForgetDeferred(*notifier_);
  delete std::exchange(notifier_, nullptr);
}

DeferredNotifications::DeferredNotifications() {
  const RaisedTpl hold = HoldNotifications();
  ++gDeferrals;
}

DeferredNotifications::~DeferredNotifications() {
  const RaisedTpl atCallback = HoldNotifications();
  if (--gDeferrals != 0) return;
  while (EventNotifier* notifier = TakeFirstDeferred()) {
    notifier->Notify(notifier->Handle, notifier->Context);
  }
}

void EFIAPI SetFlagOnEvent(efi::EventHandle, void* flag) {
  *static_cast<volatile bool*>(flag) = true;
}

Status SignalEventGroup(const Guid& group) {
  const Event member = Event::InGroup(group, IgnoreEvent);
  return member ? gBootServices->SignalEvent(member.Get()) : Status::OutOfResources;
}

efi::Tpl CurrentTpl() { return RaisedTpl(efi::Tpl::HighLevel).Previous(); }

}  // namespace qorv
