#pragma once

#include "gui/runtime/input_listeners.h"
#include "gui/runtime/move_limits.h"

namespace qorv {

// Sizes an element with the pointer.
class CResizeTracker final : public IPointerListener {
 public:
  explicit CResizeTracker(MoveAxes mode = MoveAxes::Both) : Mode(mode) {}
  ~CResizeTracker();

  // Starts at the application's pointer position.
  void Attach();
  void Detach();
  void OnPointerMove(kit::Point pointer) override;

  WeakRef<CElement> Element;
  MoveAxes Mode;
  int MinWidth = kNoLimit;
  int MinHeight = kNoLimit;
  int MaxWidth = kNoLimit;
  int MaxHeight = kNoLimit;
  bool Tracking = false;

 private:
  kit::Point press_;
  int startWidth_ = 0;
  int startHeight_ = 0;
};

}  // namespace qorv
