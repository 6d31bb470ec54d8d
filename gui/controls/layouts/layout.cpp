#include "gui/controls/layouts/layout.h"

#include <algorithm>
#include <utility>

namespace qorv {

void CLayout::DoLayout(CElement& container) {
  if (std::exchange(arranging_, true)) return;
  const int width = container.GetWidth();
  const int height = container.GetHeight();
  Arrange(container);
  // A container that follows its content may just have changed the room there is.
  if (container.GetWidth() != width || container.GetHeight() != height) Arrange(container);
  arranging_ = false;
}

void CLayout::ChildAdded(CElement& container, CElement& child) {
  AppendOrdered(child);
  container.DoLayout();
}

void CLayout::ChildRemoved(CElement& container, CElement&) {
  // The child may live on and come back, and must not be listed twice then.
  const std::vector<CElement*> order = GetOrder(container);
  ClearOrder();
  for (CElement* remaining : order) AppendOrdered(*remaining);
  container.DoLayout();
}

void Extent::Add(int start, int size) {
  start_ = empty_ ? start : std::min(start_, start);
  end_ = empty_ ? start + size : std::max(end_, start + size);
  empty_ = false;
}

int Extent::WithMargins(int margin) const {
  return end_ == start_ ? 0 : end_ - start_ + 2 * margin;
}

}  // namespace qorv
