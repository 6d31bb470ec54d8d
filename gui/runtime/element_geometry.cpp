#include "gui/runtime/call_owner.h"
#include "gui/runtime/compositor.h"
#include "gui/runtime/element.h"

namespace qorv {
namespace {

// Nothing when the element keeps its place.
std::optional<int> Align(Alignment alignment, std::optional<int> room, int extent, int margin) {
  if (alignment == Alignment::Near) return margin;
  if (alignment == Alignment::Center && room) return (*room - extent) / 2;
  if (alignment == Alignment::Far && room) return *room - margin - extent;
  return std::nullopt;
}

// The least shift that brings a stretch into view; its start wins when it does not fit.
int ShiftIntoView(int start, int end, int viewStart, int viewEnd) {
  if (viewStart > start) return viewStart - start;
  return end > viewEnd ? viewEnd - end : 0;
}

}  // namespace

void CElement::SetX(int x) { Move(x_, x, kEventX, &CWidget::OnXChanged); }

void CElement::SetY(int y) { Move(y_, y, kEventY, &CWidget::OnYChanged); }

void CElement::SetWidth(int width) { Resize(width_, width, kEventWidth, &CWidget::OnWidthChanged); }

void CElement::SetHeight(int height) {
  Resize(height_, height, kEventHeight, &CWidget::OnHeightChanged);
}

void CElement::Move(int& coordinate, int value, ElementEvents event, void (CWidget::*handler)()) {
  const Ref<CElement> self(this);
  const bool changed = std::exchange(coordinate, value) != value;
  if (ComputeAbsolutePosition() != kit::Point{absX_, absY_}) {
    InvalidateSubtree();
    UpdateAbsolutePositions();
    InvalidateSubtree();
  }
  FireEvent(event);
  CallOwner(this, handler);
  if (changed) LayOutParent();
}

void CElement::Resize(int& extent, int value, ElementEvents event, void (CWidget::*handler)()) {
  const Ref<CElement> self(this);
  const bool changed = extent != value;
  if (changed) {
    InvalidateSubtree();
    extent = value;
    content_ = Content::None;
    flattenedValid_ = false;
    InvalidateSubtree();
  }
  RunLayoutManager();
  if (parent_) parent_->DoLayout();
  ApplyAlignment();
  RequestLayout();
  FireEvent(event);
  CallOwner(this, handler);
  if (changed) LayOutParent();
  if (keepInView_) ScrollIntoView();
}

kit::Point CElement::ComputeAbsolutePosition() const {
  const CElement* anchor = positionAnchor_.Get();
  return anchor ? kit::Point{anchor->absX_ + x_, anchor->absY_ + y_} : kit::Point{x_, y_};
}

void CElement::UpdateAbsolutePositions() {
  const kit::Point position = ComputeAbsolutePosition();
  absX_ = position.X;
  absY_ = position.Y;
  // It may have been left unpainted while it was off the screen.
  if (layoutDirty_ && !IsOffscreen()) RequestLayout();
  for (CElement& child : Children()) child.UpdateAbsolutePositions();
}

void CElement::SetPositionAnchor(CElement* anchor) {
  const Ref<CElement> self(this);
  positionAnchor_ = anchor;
  RequestLayout();
  SetX(x_);
  SetY(y_);
}

void CElement::SetHAlign(Alignment alignment) {
  hAlign_ = alignment;
  RequestLayout();
  ApplyAlignment();
}

void CElement::SetVAlign(Alignment alignment) {
  vAlign_ = alignment;
  RequestLayout();
  ApplyAlignment();
}

void CElement::ApplyAlignment() {
  const Ref<CElement> self(this);
  const auto room = [this](int CElement::*extent) {
    return parent_ ? std::optional(parent_->*extent) : std::nullopt;
  };
  if (const auto x = Align(hAlign_, room(&CElement::width_), width_, marginX_)) SetX(*x);
  if (const auto y = Align(vAlign_, room(&CElement::height_), height_, marginY_)) SetY(*y);
  for (Ref<CElement> child = firstChild_; child; child = child->nextSibling_) {
    child->ApplyAlignment();
  }
}

bool CElement::IsOnScreen() const {
  const CElement* root = GetCompositor().GetRootElement();
  return root && GetBounds().Intersects(root->GetBounds());
}

CElement* CElement::ElementAt(int x, int y, HitTest mode) {
  const bool inside = ContainsPoint(x, y);
  if (!visible_ || (clipChildren_ && !inside)) return nullptr;
  for (CElement* child = lastChild_; child; child = child->prevSibling_) {
    CElement* hit = child->ElementAt(x, y, mode);
    if (hit && (mode == HitTest::Any || hit->pointerOpaque_)) return hit;
  }
  return inside ? this : nullptr;
}

CElement* CElement::FindLayoutRoot() const {
  for (CElement* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    if (ancestor->clipChildren_) return ancestor;
  }
  return GetCompositor().GetRootElement();
}

void CElement::ScrollIntoView() {
  const CElement* layoutRoot = FindLayoutRoot();
  if (!layoutRoot) return;
  const kit::Rect view = layoutRoot->GetBounds();
  const kit::Rect own = GetBounds();
  if (view.Contains(own)) return;
  const Ref<CElement> self(this);
  SetX(x_ + ShiftIntoView(own.Left, own.Right, view.Left, view.Right));
  SetY(y_ + ShiftIntoView(own.Top, own.Bottom, view.Top, view.Bottom));
}

ILayoutManager* CElement::SetLayoutManager(Ref<ILayoutManager> manager) {
  if (manager) {
    layoutManager_ = std::move(manager);
    RunLayoutManager();
  }
  return layoutManager_.Get();
}

void CElement::RunLayoutManager() {
  if (const Ref<ILayoutManager> manager = layoutManager_) manager->DoLayout(*this);
}

void CElement::LayOutParent() {
  if (!parent_) return;
  parent_->Layout(excludeFromLayout_ ? LayoutScope::FitOnly : LayoutScope::FitAndArrange);
}

void CElement::Layout(LayoutScope scope) {
  const Ref<CElement> self(this);
  FitToContent();
  if (scope == LayoutScope::FitAndArrange) DoLayout();
}

void CElement::DoLayout() {
  const Ref<CElement> self(this);
  RunLayoutManager();
  FireEvent(kEventLayoutInvalidated | kEventY);
}

void CElement::FitToContent() {
  if (!autoSize_ && !autoWidth_ && !autoHeight_) return;
  int right = 0;
  int bottom = 0;
  for (const CElement& child : Children()) {
    if (!child.visible_) continue;
    right = std::max(right, child.x_ + child.width_);
    bottom = std::max(bottom, child.y_ + child.height_);
  }
  const Ref<CElement> self(this);
  if ((autoSize_ || autoWidth_) && right != width_) SetWidth(right + fitPadLeft_ + fitPadRight_);
  if ((autoSize_ || autoHeight_) && bottom != height_) SetHeight(bottom);
}

}  // namespace qorv
