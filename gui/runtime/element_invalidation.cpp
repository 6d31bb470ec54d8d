#include "gui/runtime/compositor.h"
#include "gui/runtime/element.h"

namespace qorv {

void CElement::Invalidate() { GetCompositor().Invalidate(*this); }

void CElement::MarkLayoutDirty() { RequestLayout(); }

void CElement::RequestLayout() { GetCompositor().RequestLayout(*this); }

void CElement::InvalidateLayout() {
  FireEvent(kEventLayoutInvalidated);
  layoutDirty_ = true;
}

// Children may reach beyond their parent, so the parent's own area would leave their trails behind.
void CElement::InvalidateSubtree() {
  GetCompositor().Invalidate(MapThroughAncestors(GetSubtreeExtent()));
  if (parent_) parent_->FlattenUpward();
}

void CElement::FlattenUpward() {
  for (CElement* element = this; element; element = element->parent_) {
    element->InvalidateFlattenedSurface();
  }
}

kit::Rect CElement::GetScreenArea() const {
  return visible_ ? MapThroughAncestors(ApplyRotation(GetOutsetBounds())) : kit::Rect{};
}

kit::Rect CElement::GetOutsetBounds() const {
  return GetBounds().Grown(outsetEnabled_ ? outsetSize_ : 0);
}

// All that the subtree draws as it stands. An element that is yet to be painted adds its area then.
kit::Rect CElement::GetSubtreeExtent() const {
  if (!visible_ || GetBounds().IsEmpty()) return {};
  if (blurBehind_) return GetCompositor().GetScreenRect();
  if (clipChildren_) return GetOutsetBounds();
  kit::Rect extent = content_ == Content::None ? kit::Rect{} : GetOutsetBounds();
  for (const CElement& child : Children()) extent = extent.Union(child.GetSubtreeExtent());
  return ApplyRotation(extent);
}

kit::Rect CElement::ApplyRotation(const kit::Rect& area) const {
  if (rotation_ == 0 || area.IsEmpty()) return area;
  const auto turn = kit::Matrix::Rotation(rotation_, {absX_ + pivotX_, absY_ + pivotY_});
  return turn.Map(kit::RectF(area)).RoundOut().Grown(1);
}

// Empty when an ancestor is hidden or the element is not in the compositor's tree.
kit::Rect CElement::MapThroughAncestors(kit::Rect area) const {
  const CElement* element = this;
  while (element->parent_ && !area.IsEmpty()) {
    element = element->parent_;
    if (!element->visible_) return {};
    area = element->ApplyRotation(area);
    if (element->clipChildren_) area = area.Intersection(element->GetBounds());
  }
  return element == GetCompositor().GetRootElement() ? area : kit::Rect{};
}

}  // namespace qorv
