#include "gui/controls/layouts/list_layout.h"

namespace qorv {

void CListLayout::Arrange(CElement& container) {
  int position = StartOffset;
  for (CElement& child : container.Children()) {
    if (!child.GetVisible() || child.GetExcludeFromLayout()) continue;
    MoveAlong(child, StackAxis, position);
    position += SizeAlong(child, StackAxis) + Gap;
  }
  // When the last child is hidden or removed, nothing moves that would refit the container.
  container.FitToContent();
}

}  // namespace qorv
