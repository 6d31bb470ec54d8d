#pragma once

#include <optional>
#include <vector>

#include "gui/controls/layouts/layout.h"

namespace qorv {

// Makes a child of a layout, and the panel that owns it, movable with the pointer or no longer so.
void SetDragArranged(CElement& child, bool arranged);

// A layout whose children the user rearranges by dragging one past the middle of its neighbour.
// The order is the layout's own: a press brings a child to the end of the child list.
class CDragArrangeLayout : public CLayout {
 public:
  void ChildAdded(CElement& container, CElement& child) override;
  void ChildRemoved(CElement& container, CElement& child) override;

  // Every child, the hidden ones too, in the order that the user gave them.
  std::vector<CElement*> Order() const;

 protected:
  // A visible child and its place. A dragged child is not there until it is dropped.
  struct Slot {
    CElement* Child;
    kit::Point Home;
  };

  // The axis along which children change places.
  virtual Axis DragAxis() const = 0;
  virtual void FindHomes(const CElement& container, std::span<Slot> slots) = 0;
  // The nearest position that the dragged child may have.
  virtual kit::Point Confine(const CElement& container, const Slot& dragged) const = 0;
  virtual bool MaySwap(const Slot&, const Slot&) const { return true; }

  // The child's position, or the nearest that keeps it a margin away from the container's edges.
  static int KeepInside(const CElement& container, const CElement& child, Axis axis, int margin);

 private:
  void Arrange(CElement& container) final;
  std::vector<Slot> FindSlots(const CElement& container);
  void OnDraggedMoved();
  // Each swaps the dragged child with that neighbour, if it has been dragged far enough.
  bool SwapBefore(CElement& dragged);
  bool SwapAfter(CElement& dragged);
  bool Swap(const Slot& one, const Slot& other);

  WeakRef<CElement> container_;
  // Where along its axis the dragged child last was.
  std::optional<int> draggedAt_;
};

}  // namespace qorv
