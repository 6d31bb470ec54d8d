#include "platform/ref.h"

namespace qorv {

void detail::WeakLink::PointAt(const RefCounted* target) {
  if (target == target_) return;
  if (target_ != nullptr) {
    WeakLink** link = &target_->weakLinks_;
    while (*link != this) link = &(*link)->next_;
    *link = next_;
  }
  target_ = target != nullptr && !target->dying_ ? target : nullptr;
  next_ = target_ != nullptr ? std::exchange(target_->weakLinks_, this) : nullptr;
}

void RefCounted::Release() const {
  // A destructor may take and drop references to its own object.
  if (--count_ != 0 || dying_) return;
  dying_ = true;
  ClearWeakLinks();
  delete this;
}

RefCounted::~RefCounted() { ClearWeakLinks(); }

void RefCounted::ClearWeakLinks() const {
  while (weakLinks_ != nullptr) weakLinks_->PointAt(nullptr);
}

}  // namespace qorv
