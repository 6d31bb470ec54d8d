#pragma once

#include "gui/controls/layouts/layout.h"

namespace qorv {

// Stacks the visible children in one column or one row, and leaves their other coordinate alone.
class CListLayout final : public CLayout {
 public:
  explicit CListLayout(Axis axis) : StackAxis(axis) {}

  Axis StackAxis;
  int StartOffset = 0;
  int Gap = 0;

 private:
  void Arrange(CElement& container) override;
};

}  // namespace qorv
