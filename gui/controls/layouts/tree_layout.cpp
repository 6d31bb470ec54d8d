#include "gui/controls/layouts/tree_layout.h"

namespace qorv {

void CTreeLayout::Arrange(CElement& container) {
  Extent extent;
  int y = margin_.Y;
  for (CElement& child : container.Children()) {
    if (!child.GetVisible()) continue;
    MoveTo(child, {margin_.X + kIndent, y});
    extent.Add(y, child.GetHeight());
    y += child.GetHeight() + spacing_.Y;
  }
  contentHeight_ = extent.WithMargins(margin_.Y);
}

}  // namespace qorv
