/*
 * Keeps the draggable points of a fan curve in a valid shape and shows the values of the point
 * being dragged. Horizontal position stands for temperature and vertical position for duty, with 0
 * percent at the bottom. When a point moves, it is first kept inside the plot, then held between
 * its neighbours in temperature, and then pushes other points along so that duty never falls as
 * visible points get hotter. The tooltip comes last and so reads the corrected position.
 */
#include "gui/controls/layouts/fan_curve_layout.h"

#include <algorithm>

#include "gui/controls/layouts/drag_arrange_layout.h"
#include "gui/controls/panel_widget.h"
#include "gui/runtime/application.h"
#include "gui/runtime/desktop.h"
#include "gui/runtime/label.h"
#include "gui/runtime/scale.h"
#include "platform/format.h"

namespace qorv {
namespace {

// The scale is fixed: one degree is 4.95 pixels wide and one percent 2.46 pixels high.
constexpr double kPlotWidth = 495;
constexpr double kPlotHeight = 246;
constexpr double kFullScale = 100;  // Of degrees and of percent.

// The points that stay between their neighbours. The outermost of them may meet the end points;
// among themselves they keep a distance.
constexpr size_t kFirstInnerPoint = 1;
constexpr size_t kLastInnerPoint = 3;
constexpr int kDegreesApart = 5;

constexpr kit::Point kTooltipRoom = {115, 57};
constexpr int kTooltipBelowPointer = 32;
constexpr int kTooltipWidth = 140;
constexpr int kTooltipHeight = 25;

// Unlike lround, this takes a point just left of the plot to 0.
// NOLINTNEXTLINE(bugprone-incorrect-roundings)
int Round(double value) { return static_cast<int>(value + 0.5); }

// Compares whole degrees, from the left point's right edge to the right point's left edge. Edges
// at 109 and 110 both read 22, and 22 + 1 > 22 counts as touching; with the right point at 114 it
// is 23 > 23, and they are apart.
bool Touches(const CElement& left, const CElement& right) {
  return TemperatureAt(left.GetX() + left.GetWidth()) + 1 > TemperatureAt(right.GetX());
}

}  // namespace

int TemperatureAt(int x) { return Round(x * kFullScale / kPlotWidth); }

// Rounds to a pixel without losing the degree: 25 gives 124, and TemperatureAt(124) gives 25
// again.
int PositionOfTemperature(int temperature) { return Round(temperature * kPlotWidth / kFullScale); }

// Y grows downwards, so 0 is 100 percent, 123 is 50 and 246 is 0.
int DutyAt(int y) { return Round((kPlotHeight - y) * kFullScale / kPlotHeight); }

void CFanCurveLayout::ChildAdded(CElement& container, CElement& child) {
  plot_ = &container;
  SetDragArranged(child, true);
  child.AddEventHandler(MakeEventListener(*this, &CFanCurveLayout::OnPointMoved),
                        kEventX | kEventY);
  // The order of adding gives a point its index, and the limits below rely on that running from
  // cool to hot. A child beyond kMaxPoints gets no index.
  if (pointCount_ < kMaxPoints) points_[pointCount_++] = &child;
  child.SetVisible(false);  // Until its control is given a state.
}

// The entry is emptied but the gap is not closed, so the other points keep their indexes.
void CFanCurveLayout::ChildRemoved(CElement&, CElement& child) {
  SetDragArranged(child, false);
  for (WeakRef<CElement>& point : points_) {
    if (point == &child) point = nullptr;
  }
}

// Null for an index out of range and for a point that is gone, so callers test the result.
CElement* CFanCurveLayout::Point(size_t index) const {
  return index < pointCount_ ? points_[index].Get() : nullptr;
}

void CFanCurveLayout::OnPointMoved() {
  const Ref<CElement> plot = plot_.Lock();
  // A press brings the dragged point to the front.
  CElement* point = plot ? plot->GetLastChild() : nullptr;
  if (!point) return;
  // Comes before the settled test, so the graph is marked for layout on each move.
  if (CElement* graph = plot->FindOwnedAncestor()) graph->MarkLayoutDirty();

  // The corrections below move points and so raise the same event. A point found where it was last
  // left needs no second correction.
  if (settledPoint_ != point || settledAt_ != PositionOf(*point)) {
    const int lowest = plot->GetHeight() - point->GetHeight();
    // The max is applied last, so a point taller than the plot stays at 0.
    MoveAlong(*point, Axis::Vertical, std::max(std::min(point->GetY(), lowest), 0));
    for (size_t index = 0; index < pointCount_; ++index) {
      if (Point(index) != point) continue;
      // A hidden point skips the limits on temperature but not those on duty.
      if (point->GetVisible()) OnPointXChanged(*point, index);
      OnPointYChanged(*point, index);
    }
    settledPoint_ = point;
    settledAt_ = PositionOf(*point);
  }
  ShowPointTooltip(*point);
}

// The first and last inner points may share the temperature of the end point beside them; other
// neighbours are kept five degrees apart. If the left neighbour is at 30 degrees and touches, the
// point goes to 35, which is x = 173. The left side is tested first, and the right only if the
// left is in order.
void CFanCurveLayout::OnPointXChanged(CElement& point, size_t index) const {
  if (index < kFirstInnerPoint || index > kLastInnerPoint) return;
  const CElement* left = Point(index - 1);
  const CElement* right = Point(index + 1);
  const bool isFirst = index == kFirstInnerPoint;
  const bool isLast = index == kLastInnerPoint;

  int temperature = 0;
  if (left && (isFirst ? point.GetX() < left->GetX() : Touches(*left, point))) {
    temperature = TemperatureAt(left->GetX()) + (isFirst ? 0 : kDegreesApart);
  } else if (right && (isLast ? point.GetX() > right->GetX() : Touches(point, *right))) {
    temperature = TemperatureAt(right->GetX()) - (isLast ? 0 : kDegreesApart);
  } else {
    return;
  }
  // Too close to a right neighbour at 3 degrees the result would be -2, so the point stays where
  // it is.
  if (temperature >= 0) MoveAlong(point, Axis::Horizontal, PositionOfTemperature(temperature));
}

void CFanCurveLayout::OnPointYChanged(CElement& point, size_t index) const {
  // An end point sets a limit only while it is hidden, and not for itself.
  const auto limit = [&](size_t end) {
    const CElement* other = end != index ? Point(end) : nullptr;
    return other && !other->GetVisible() ? other : nullptr;
  };
  int y = point.GetY();
  if (const CElement* lowestDuty = limit(0)) y = std::min(y, lowestDuty->GetY());
  if (const CElement* highestDuty = limit(pointCount_ - 1)) y = std::max(y, highestDuty->GetY());
  MoveAlong(point, Axis::Vertical, y);

  // Cooler points may not have a higher duty, that is, a smaller y. If this point drops to 150, a
  // cooler one at 120 follows to 150 and one at 200 ends the loop. A hidden point ends it too; a
  // missing one is skipped.
  for (size_t i = index; i-- > 0;) {
    CElement* cooler = Point(i);
    if (!cooler) continue;
    if (!cooler->GetVisible() || cooler->GetY() >= y) break;
    cooler->SetY(y);
  }
  // The mirror case: hotter points that lie lower are lifted to this y.
  for (size_t i = index + 1; i < pointCount_; ++i) {
    CElement* hotter = Point(i);
    if (!hotter) continue;
    if (!hotter->GetVisible() || hotter->GetY() <= y) break;
    hotter->SetY(y);
  }
}

void CFanCurveLayout::ShowPointTooltip(const CElement& point) {
  const CPanelWidget* panel = PanelOf(point);
  const CDesktop& desktop = GetDesktop();
  CLabel* label = desktop.GetPointerLabel();
  if (!label || !panel || !panel->CopyMoverSettings().Dragging) return;
  const kit::Point pointer = GetGuiApplication().GetPointerPosition();
  // Too near the right or bottom edge the label is left as it was. On a desktop 800 wide that
  // begins at x = 685.
  if (pointer.X + kTooltipRoom.X >= desktop.GetWidth() ||
      pointer.Y + kTooltipRoom.Y >= desktop.GetHeight()) {
    return;
  }

  CElement& box = *label->GetElement();
  MoveTo(box, {pointer.X, pointer.Y + kTooltipBelowPointer});
  box.SetWidth(ScaleX(kTooltipWidth));
  box.SetHeight(ScaleY(kTooltipHeight));
  box.SetVisible(true);
  box.BringToFront();
  label->SetText(Format(u"Temperature: %d°C\nFan Power Duty: %d%%", TemperatureAt(point.GetX()),
                        DutyAt(point.GetY())));
}

// Also shrinks the label to nothing and sends it to the back; ShowPointTooltip sets position,
// size, visibility and order again.
void CFanCurveLayout::HidePointTooltip() {
  const CLabel* label = GetDesktop().GetPointerLabel();
  if (!label) return;
  CElement& box = *label->GetElement();
  box.SetVisible(false);
  MoveTo(box, {0, 0});
  box.SetWidth(0);
  box.SetHeight(0);
  box.SendToBack();
}

}  // namespace qorv
