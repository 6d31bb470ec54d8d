#include "gui/controls/layouts/placement_layout.h"

#include <algorithm>

namespace qorv {
namespace {

// From the bottom right these hold in place of the margin and the spacing.
constexpr int kRightEdgeGap = 10;
constexpr int kLeftwardGap = 15;

kit::Rect RectAt(kit::Point place, const CElement& element) {
  return kit::Rect::FromSize(place.X, place.Y, element.GetWidth(), element.GetHeight());
}

}  // namespace

void CPlacementLayout::Arrange(CElement& container) {
  std::vector<CElement*> children;
  for (CElement& child : container.Children()) children.push_back(&child);
  if (Mode == PlacementMode::BottomRight) std::ranges::reverse(children);

  std::vector<kit::Rect> obstacles;
  for (const CElement* child : children) {
    if (child->GetExcludeFromLayout()) obstacles.push_back(RectAt(PositionOf(*child), *child));
  }
  for (CElement* child : children) {
    if (child->GetExcludeFromLayout()) continue;
    const kit::Point place = FindPlace(container, *child, obstacles);
    MoveTo(*child, place);
    obstacles.push_back(RectAt(place, *child));
  }
  contentHeight_ = MeasureContent(container);
}

kit::Point CPlacementLayout::FindPlace(const CElement& container, const CElement& child,
                                       std::span<const kit::Rect> obstacles) const {
  const bool leftward = Mode == PlacementMode::BottomRight;
  const int width = child.GetWidth();
  kit::Point place = leftward ? kit::Point{container.GetWidth() - width - kRightEdgeGap,
                                           container.GetHeight() - child.GetHeight()}
                              : margin_;
  // Every round gets clear of an obstacle, which a negative spacing would prevent.
  const int spacingX = std::max(spacing_.X, 0);
  const int spacingY = std::max(spacing_.Y, 0);
  for (;;) {
    const kit::Rect candidate = RectAt(place, child);
    const auto hit = std::ranges::find_if(
        obstacles, [&](const kit::Rect& obstacle) { return obstacle.Intersects(candidate); });
    if (hit == obstacles.end()) return place;
    place.X = leftward ? hit->Left - width - kLeftwardGap : hit->Right + spacingX;
    const bool rowIsFull = leftward ? place.X < 0 : place.X + width > container.GetWidth();
    if (rowIsFull) place = {margin_.X, hit->Bottom + spacingY};
  }
}

int CPlacementLayout::MeasureContent(const CElement& container) const {
  Extent extent;
  for (const CElement& child : container.Children()) {
    if (!child.GetVisible()) break;
    extent.Add(child.GetY(), child.GetHeight());
  }
  return extent.WithMargins(margin_.Y);
}

}  // namespace qorv
