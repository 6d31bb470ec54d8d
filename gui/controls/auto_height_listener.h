#pragma once

#include "gui/runtime/widget.h"

namespace qorv {

// Has a control take its height again whenever its content has been laid out.
class CAutoHeightListener final : public CEventListener {
 public:
  explicit CAutoHeightListener(CWidget& owner) : owner_(&owner) {}

  // Registers a listener for `owner` with `content`.
  static void Watch(CElement& content, CWidget& owner) {
    content.AddEventHandler(MakeRef<CAutoHeightListener>(owner), kEventY | kEventLayoutInvalidated);
  }

  void HandleEvent() override {
    if (!owner_) return;
    if (const auto hold = owner_->KeepAlive()) owner_->OnHeightChanged();
  }

 private:
  WeakRef<CWidget> owner_;
};

}  // namespace qorv
