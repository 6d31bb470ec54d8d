#pragma once

#include "gui/controls/geometry.h"
#include "gui/runtime/layout_manager.h"

namespace qorv {

// What the layouts share: they remember the order in which their children came, keep their margins
// and spacings, and arrange once however often the children's moves ask for it.
class CLayout : public ILayoutManager {
 public:
  void DoLayout(CElement& container) final;
  void ChildAdded(CElement& container, CElement& child) override;
  void ChildRemoved(CElement& container, CElement& child) override;

  void SetMarginX(int margin) final { margin_.X = margin; }
  void SetMarginY(int margin) final { margin_.Y = margin; }
  void SetSpacingX(int spacing) final { spacing_.X = spacing; }
  void SetSpacingY(int spacing) final { spacing_.Y = spacing; }

 protected:
  virtual void Arrange(CElement& container) = 0;

  kit::Point margin_;
  kit::Point spacing_;

 private:
  bool arranging_ = false;
};

// The stretch of an axis that some elements cover together.
class Extent {
 public:
  void Add(int start, int size);
  // The length with a margin at each end, or 0 when nothing is covered.
  int WithMargins(int margin) const;

 private:
  bool empty_ = true;
  int start_ = 0;
  int end_ = 0;
};

}  // namespace qorv
