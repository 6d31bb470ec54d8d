#pragma once

#include <chrono>
#include <utility>

#include "platform/services.h"

namespace qorv {

struct EventNotifier;

// Owns a firmware event and closes it. It is false when it holds none, as after a failed creation.
class Event {
 public:
  Event() = default;
  explicit Event(efi::EventHandle handle) : handle_(handle) {}
  Event(Event&& other) noexcept
      : handle_(std::exchange(other.handle_, nullptr)),
        notifier_(std::exchange(other.notifier_, nullptr)) {}
  Event& operator=(Event&& other) noexcept;
  ~Event() { Close(); }

  // A timer for `WaitForEvent` or `CheckEvent`.
  static Event Timer();
  // These three call `notify` at TPL_CALLBACK, unless DeferredNotifications hold it back.
  static Event Timer(efi::EventNotify notify, void* context = nullptr);
  static Event Notification(efi::EventNotify notify, void* context = nullptr);
  static Event InGroup(const Guid& group, efi::EventNotify notify, void* context = nullptr);
  // Calls `notify` at TPL_CALLBACK whenever the protocol is installed.
  static Event OnProtocol(const Guid& protocol, efi::EventNotify notify, void* context = nullptr,
                          void** registration = nullptr);

  Status StartOnce(std::chrono::microseconds delay) const;
  Status StartPeriodic(std::chrono::microseconds period) const;
  void Signal() const;
  void Close();

  // Leaves the event open for good.
  efi::EventHandle Release() {
    notifier_ = nullptr;
    return std::exchange(handle_, nullptr);
  }

  efi::EventHandle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  static Event Create(uint32_t type, efi::EventNotify notify, void* context,
                      const Guid* group = nullptr);

  efi::EventHandle handle_ = nullptr;
  EventNotifier* notifier_ = nullptr;  // what the firmware calls in place of the notify function
};

// While one lives, the notification functions of the events above wait, without a change of TPL:
// the firmware's and other drivers' notifications go on, and a driver that we call may wait for
// its own events. What came meanwhile runs, once for each event, at TPL_CALLBACK when the last one
// ends. For code of ours that must not be interrupted by our own notifications, such as while a
// flash chip is written by another driver.
class [[nodiscard]] DeferredNotifications {
 public:
  DeferredNotifications();
  DeferredNotifications(const DeferredNotifications&) = delete;
  ~DeferredNotifications();
};

// A notification that sets the `volatile bool` given as its context.
void EFIAPI SetFlagOnEvent(efi::EventHandle event, void* flag);

Status SignalEventGroup(const Guid& group);

efi::Tpl CurrentTpl();

// Raises the task priority until the scope ends.
class [[nodiscard]] RaisedTpl {
 public:
  explicit RaisedTpl(efi::Tpl level) : previous_(gBootServices->RaiseTpl(level)) {}
  RaisedTpl(const RaisedTpl&) = delete;
  ~RaisedTpl() { gBootServices->RestoreTpl(previous_); }

  efi::Tpl Previous() const { return previous_; }

 private:
  efi::Tpl previous_;
};

// Keeps TPL_CALLBACK notifications from running until the scope ends, whatever the present level.
inline RaisedTpl HoldNotifications() {
  const efi::Tpl level = CurrentTpl();
  return RaisedTpl(level > efi::Tpl::Callback ? level : efi::Tpl::Callback);
}

}  // namespace qorv
