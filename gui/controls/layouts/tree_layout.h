#pragma once

#include "gui/controls/layouts/layout.h"

namespace qorv {

// Stacks the visible children, indented by one level.
class CTreeLayout final : public CLayout {
 public:
  static constexpr int kIndent = 20;

  int ContentHeight() const { return contentHeight_; }

 private:
  void Arrange(CElement& container) override;

  int contentHeight_ = 0;
};

}  // namespace qorv
