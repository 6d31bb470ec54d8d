#pragma once

#include <cstdint>

#include "platform/ref.h"

namespace qorv {

using ElementEvents = uint32_t;

inline constexpr ElementEvents kEventX = 1;
inline constexpr ElementEvents kEventY = 2;
inline constexpr ElementEvents kEventWidth = 4;
inline constexpr ElementEvents kEventHeight = 8;
inline constexpr ElementEvents kEventLayoutInvalidated = 16;

// Reacts to changes of the elements that it is registered with, not in the middle of a change but
// at the next flush, and once however many there were. The elements hold it, so it may outlive
// whoever made it: keep that as a `WeakRef`, or use `MakeEventListener`.
class CEventListener : public RefCounted {
 public:
  CEventListener();
  ~CEventListener() override;

  void Post();
  virtual void HandleEvent() {}

 private:
  friend class CDeferredEventQueue;

  bool pending_ = false;
  CEventListener* prevListener_ = nullptr;
  CEventListener* nextListener_ = nullptr;
};

// Every live listener, newest first.
class CDeferredEventQueue {
 public:
  // Runs the posted listeners until none is posted any more.
  void Flush();

 private:
  friend class CEventListener;

  bool pending_ = false;
  CEventListener* head_ = nullptr;
};

CDeferredEventQueue& GetDeferredEventQueue();

// A listener that calls a method of a widget or a layout manager for as long as that lives.
template <class Target, class Base>
Ref<CEventListener> MakeEventListener(Target& target, void (Base::*method)()) {
  struct MethodListener final : CEventListener {
    MethodListener(Target& target, void (Base::*method)()) : Receiver(&target), Method(method) {}

    void HandleEvent() override {
      const Ref<Target> receiver(Receiver.Get());
      if (!receiver) return;
      if constexpr (requires { receiver->KeepAlive(); }) {
        if (const auto element = receiver->KeepAlive()) ((*receiver).*Method)();
      } else {
        ((*receiver).*Method)();
      }
    }

    WeakRef<Target> Receiver;
    void (Base::*Method)();
  };
  return MakeRef<MethodListener>(target, method);
}

}  // namespace qorv
