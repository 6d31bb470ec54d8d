#include "gui/runtime/layout_manager.h"

#include "gui/runtime/element.h"

namespace qorv {

ILayoutManager::ILayoutManager() = default;

ILayoutManager::~ILayoutManager() = default;

void ILayoutManager::AppendOrdered(CElement& element) {
  std::erase_if(order_, [&](const auto& entry) { return !entry || entry == &element; });
  order_.emplace_back(&element);
}

void ILayoutManager::ApplyOrder(CElement& container) {
  if (order_.empty()) return;
  container.ReorderChildren(GetOrder(container));
  DoLayout(container);
}

std::vector<CElement*> ILayoutManager::GetOrder(const CElement& container) const {
  std::vector<CElement*> children;
  for (const WeakRef<CElement>& entry : order_) {
    if (entry && entry->GetParent() == &container) children.push_back(entry.Get());
  }
  return children;
}

void ILayoutManager::ClearOrder() { order_.clear(); }

}  // namespace qorv
