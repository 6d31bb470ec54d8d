/*
 * Lets children be dragged to new places while the layout keeps their order. A move of the dragged
 * child is confined, compared with its last position, and turned into swaps with its neighbours;
 * then Arrange sends the others to their homes. Derived classes supply the axis, the homes, the
 * confinement and any veto on a swap. Homes are worked out anew from the current order each time,
 * so they are right after each swap.
 */
#include "gui/controls/layouts/drag_arrange_layout.h"

#include <algorithm>

#include "gui/controls/panel_widget.h"

namespace qorv {
namespace {

bool IsBeingDragged(const CElement& child) {
  const CPanelWidget* panel = PanelOf(child);
  return panel && panel->Drag.Dragging;
}

int Along(kit::Point point, Axis axis) { return axis == Axis::Vertical ? point.Y : point.X; }

}  // namespace

// A child without a panel still gets the two element flags. When arranging ends, it stays opaque
// to the pointer if its panel can be resized or flung.
void SetDragArranged(CElement& child, bool arranged) {
  CPanelWidget* panel = PanelOf(child);
  child.SetExcludeFromLayout(arranged);
  child.SetPointerOpaque(arranged || (panel && (panel->Resizable || panel->Flingable)));
  if (!panel) return;
  // A drag in progress is ended before the panel's settings change.
  if (panel->Drag.Dragging) panel->Drag.EndDrag();
  panel->Draggable = arranged;
  panel->Drag.Mode = MoveAxes::Both;
}

void CDragArrangeLayout::ChildAdded(CElement& container, CElement& child) {
  container_ = &container;
  SetDragArranged(child, true);
  child.AddEventHandler(MakeEventListener(*this, &CDragArrangeLayout::OnDraggedMoved),
                        kEventX | kEventY);
  CLayout::ChildAdded(container, child);
}

void CDragArrangeLayout::ChildRemoved(CElement& container, CElement& child) {
  SetDragArranged(child, false);
  CLayout::ChildRemoved(container, child);
}

// Empty until a child has been added, because the container is learned from that call.
std::vector<CElement*> CDragArrangeLayout::Order() const {
  return container_ ? GetOrder(*container_) : std::vector<CElement*>();
}

int CDragArrangeLayout::KeepInside(const CElement& container, const CElement& child, Axis axis,
                                   int margin) {
  // In a container of 200 with a margin of 10, a child of 50 may start at 140 at most. If the
  // child is too large, `last` falls below the margin; the max then keeps the clamp's bounds in
  // order and the child sits at the margin.
  const int last = SizeAlong(container, axis) - margin - SizeAlong(child, axis);
  return std::clamp(PositionAlong(child, axis), margin, std::max(margin, last));
}

void CDragArrangeLayout::Arrange(CElement& container) {
  bool dragging = false;
  for (const Slot& slot : FindSlots(container)) {
    if (IsBeingDragged(*slot.Child)) {
      dragging = true;
    } else {
      MoveTo(*slot.Child, slot.Home);
    }
  }
  // With no drag under way the last position is forgotten, so the next drag is measured from the
  // child's home.
  if (!dragging) draggedAt_.reset();
}

std::vector<CDragArrangeLayout::Slot> CDragArrangeLayout::FindSlots(const CElement& container) {
  std::vector<Slot> slots;
  for (CElement* child : GetOrder(container)) {
    // Hidden children keep their place in the order but get no slot. The current position is only
    // a starting value that FindHomes may replace.
    if (child->GetVisible()) slots.push_back({child, PositionOf(*child)});
  }
  FindHomes(container, slots);
  return slots;
}

// Runs for a move of any child, including those that Arrange makes, but acts only while one is
// being dragged. MoveTo skips positions that are already right, so the moves made here do not set
// off events without end.
void CDragArrangeLayout::OnDraggedMoved() {
  const Ref<CElement> container = container_.Lock();
  if (!container) return;
  const std::vector<Slot> slots = FindSlots(*container);
  const auto dragged =
      std::ranges::find_if(slots, [](const Slot& slot) { return IsBeingDragged(*slot.Child); });
  if (dragged == slots.end()) return;

  CElement& child = *dragged->Child;
  MoveTo(child, Confine(*container, *dragged));
  const int position = PositionAlong(child, DragAxis());
  // With a home of 100, a first move to 130 gives 30, and a following one to 120 gives -10. The
  // sign alone chooses the direction of the swaps.
  const int travel = position - draggedAt_.value_or(Along(dragged->Home, DragAxis()));
  draggedAt_ = position;
  // One move can pass several neighbours, but only in its own direction: exactly on a neighbour's
  // middle, both swaps would be due.
  while (travel != 0 && (travel > 0 ? SwapAfter(child) : SwapBefore(child))) {
  }
  Arrange(*container);
}

// The dragged child must be visible and in the container, since the search result is used
// unchecked. The slots are found again on each call because an earlier swap has changed the homes.
bool CDragArrangeLayout::SwapBefore(CElement& dragged) {
  const Axis axis = DragAxis();
  const std::vector<Slot> slots = FindSlots(*container_);
  const auto own = std::ranges::find(slots, &dragged, &Slot::Child);
  if (own == slots.begin()) return false;
  const Slot& neighbour = own[-1];
  const int start = PositionAlong(dragged, axis);
  // Both limits must be met: half its own size away from home, and its start at the neighbour's
  // middle. A child of 40 with its home at 100, before it a neighbour of 60 at 30, needs a start
  // of at most 80 and at most 60, so it swaps at 60.
  return start + SizeAlong(dragged, axis) / 2 <= Along(own->Home, axis) &&
         start <= Along(neighbour.Home, axis) + SizeAlong(*neighbour.Child, axis) / 2 &&
         Swap(*own, neighbour);
}

bool CDragArrangeLayout::SwapAfter(CElement& dragged) {
  const Axis axis = DragAxis();
  const std::vector<Slot> slots = FindSlots(*container_);
  const auto own = std::ranges::find(slots, &dragged, &Slot::Child);
  if (own + 1 == slots.end()) return false;
  const Slot& neighbour = own[1];
  const int start = PositionAlong(dragged, axis);
  const int size = SizeAlong(dragged, axis);
  // Here the far edge counts. A child of 40 from 100, with a neighbour of 60 at 150, needs a start
  // of at least 120 and an end of at least 180, so it swaps at 140.
  return start >= Along(own->Home, axis) + size / 2 &&
         start + size >= Along(neighbour.Home, axis) + SizeAlong(*neighbour.Child, axis) / 2 &&
         Swap(*own, neighbour);
}

// Changes only the order; Arrange moves the elements later. A refusal gives false, which also ends
// the caller's loop. Hidden children between the two stay put: A, H, B becomes B, H, A.
bool CDragArrangeLayout::Swap(const Slot& one, const Slot& other) {
  if (!MaySwap(one, other)) return false;
  std::vector<CElement*> order = Order();
  std::iter_swap(std::ranges::find(order, one.Child), std::ranges::find(order, other.Child));
  ClearOrder();
  for (CElement* child : order) AppendOrdered(*child);
  return true;
}

}  // namespace qorv
