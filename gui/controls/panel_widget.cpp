#include "gui/controls/panel_widget.h"

namespace qorv {
namespace {

constexpr WidgetClassInfo kPanelClassInfo{u"CPanelWidget"};

// The blur stops this far short of the element's edge.
constexpr int kShadowClearance = 2;

}  // namespace

CPanelWidget::CPanelWidget(CElement& parent) {
  CElement& element = parent.CreateChild();
  inner_ = &element.CreateChild();
  inner_->SetClipChildren(true);
  inner_->SetX(InsetX);
  inner_->SetY(InsetY);
  element.SetHasContent(true);
  element.SetOwner(this);
  Drag.Element = Resize.Element = Fling.Element = Fling.FlingElement = &element;

  // Only now, since a layout may make the panel draggable.
  parent.NotifyChildAdded(element);
}

void CPanelWidget::Paint(kit::Canvas& canvas) {
  const CElement& element = *GetElement();
  const kit::RectF box(ShadowSize, ShadowSize, element.GetWidth() - ShadowSize,
                       element.GetHeight() - ShadowSize);
  const auto drawBox = [&](kit::Paint paint) {
    paint.AntiAlias = true;
    canvas.DrawRoundRect(box, static_cast<float>(CornerRadius), paint);
  };
  if (element.GetShadowEnabled()) {
    drawBox({.Color = ShadowColor, .Blur = {ShadowSize - kShadowClearance, kit::BlurStyle::Outer}});
  }
  if (element.GetBorderEnabled()) {
    drawBox({.Color = BorderColor, .Style = kit::PaintStyle::Stroke, .StrokeWidth = 1});
  }
  if (element.GetFillEnabled()) drawBox({.Color = FillColor});
}

void CPanelWidget::OnPointerDown(const PointerEvent& event) {
  if (Draggable) {
    GetElement()->BringToFront();
    Drag.BeginDrag();
  } else if (Resizable) {
    Resize.Attach();
  } else if (Flingable) {
    Fling.Stop();
  } else {
    CWidget::OnPointerDown(event);
  }
}

void CPanelWidget::OnPointerUp(const PointerEvent& event) {
  if (Draggable) {
    Drag.EndDrag();
    CWidget::OnPointerUp(event);  // The container decides where the panel is dropped.
  } else if (Resizable) {
    Resize.Detach();
  } else if (Flingable) {
    Fling.Fling();
  } else {
    CWidget::OnPointerUp(event);
  }
}

void CPanelWidget::OnWidthChanged() { inner_->SetWidth(GetElement()->GetWidth() - 2 * InsetX); }

void CPanelWidget::OnHeightChanged() { inner_->SetHeight(GetElement()->GetHeight() - 2 * InsetY); }

bool CPanelWidget::IsKindOf(const WidgetClassInfo& info) const {
  return &info == &kPanelClassInfo || CWidget::IsKindOf(info);
}

CPanelWidget* PanelOf(const CElement& element) {
  CWidget* owner = element.GetOwner();
  return owner && owner->IsKindOf(kPanelClassInfo) ? static_cast<CPanelWidget*>(owner) : nullptr;
}

}  // namespace qorv
