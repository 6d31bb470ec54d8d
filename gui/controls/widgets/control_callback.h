#pragma once

#include <cstdint>
#include <utility>

#include "platform/ref.h"

namespace qorv {

// How a row or a button that is part of a larger control tells that control of its activation.
class IControlCallback : public RefCounted {
 public:
  virtual void Invoke(uint32_t value) = 0;
};

// Runs `action` with the value, holding `owner` meanwhile; does nothing once the owner has gone.
template <class Owner, class Action>
Ref<IControlCallback> MakeControlCallback(Owner& owner, Action action) {
  struct OwnerCallback final : IControlCallback {
    OwnerCallback(Owner& owner, Action action) : Receiver(&owner), Run(std::move(action)) {}

    void Invoke(uint32_t value) override {
      if (!Receiver) return;
      if (const auto hold = Receiver->KeepAlive()) Run(value);
    }

    WeakRef<Owner> Receiver;
    Action Run;
  };
  return MakeRef<OwnerCallback>(owner, std::move(action));
}

}  // namespace qorv
