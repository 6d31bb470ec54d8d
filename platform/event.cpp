#include "platform/event.h"

namespace qorv {
namespace {

constexpr uint64_t kTimerUnitsPerMicrosecond = 10;

Event Create(uint32_t type, efi::EventNotify notify, void* context, const Guid* group = nullptr) {
  efi::EventHandle handle = nullptr;
  const Status status =
      gBootServices->CreateEventEx(type, efi::Tpl::Callback, notify, context, group, &handle);
  return Event(Failed(status) ? nullptr : handle);
}

Status SetTimer(efi::EventHandle timer, efi::TimerDelay type, std::chrono::microseconds time) {
  if (timer == nullptr) return Status::OutOfResources;
  return gBootServices->SetTimer(timer, type, time.count() * kTimerUnitsPerMicrosecond);
}

void EFIAPI IgnoreEvent(efi::EventHandle, void*) {}

}  // namespace

Event& Event::operator=(Event&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.Release();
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
  if (handle_ != nullptr) IgnoreStatus(gBootServices->CloseEvent(Release()));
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
