#pragma once

#include <vector>

#include "platform/ref.h"

namespace qorv {

class CElement;

// Arranges the children of the element that holds it. Moving a child asks for another layout, so
// `DoLayout` is re-entered until nothing moves, unless the manager guards against that.
class ILayoutManager : public RefCounted {
 public:
  ILayoutManager();
  ~ILayoutManager() override;

  virtual void DoLayout(CElement& container) = 0;
  virtual void ChildAdded(CElement& container, CElement& child) = 0;
  // The child is already unlinked.
  virtual void ChildRemoved(CElement& container, CElement& child) = 0;

  virtual void SetMarginX(int) {}
  virtual void SetMarginY(int) {}
  virtual void SetSpacingX(int) {}
  virtual void SetSpacingY(int) {}

  // Records the element as the next in the order that `ApplyOrder` restores.
  virtual void AppendOrdered(CElement& element);
  // Undoes `BringToFront` and the like: relinks the container's children in the recorded order and
  // lays it out. Does nothing while no order is recorded.
  virtual void ApplyOrder(CElement& container);

 protected:
  // The recorded elements that are still children of the container.
  std::vector<CElement*> GetOrder(const CElement& container) const;
  void ClearOrder();

 private:
  std::vector<WeakRef<CElement>> order_;
};

}  // namespace qorv
