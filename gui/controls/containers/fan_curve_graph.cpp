#include "gui/controls/containers/fan_curve_graph.h"

#include "gui/controls/curve_trace.h"

namespace qorv {
namespace {

constexpr kit::Color kStoredLine = 0xFFCCCCCC;
constexpr kit::Color kEditedLine = 0xFFFF0000;
constexpr float kLineWidth = 2;

// Point 0 only limits the others.
constexpr size_t kFirstDrawnPoint = 1;

}  // namespace

CFanCurveGraph::CFanCurveGraph(CElement& parent)
    : CContainer(parent), plot_(InnerElement().CreateChild()), layout_(MakeRef<CFanCurveLayout>()) {
  plot_.SetLayoutManager(layout_);
}

void CFanCurveGraph::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  for (const ControlAttribute& attribute : attributes) {
    if (attribute.Id == ControlAttributeId::CurveRecord) record_ = attribute.AsCurveRecord();
    if (attribute.Id == ControlAttributeId::GraphOffsetX) origin_.X = attribute.AsInt();
    if (attribute.Id == ControlAttributeId::GraphOffsetY) origin_.Y = attribute.AsInt();
  }
  GetElement()->MarkLayoutDirty();
}

void CFanCurveGraph::Paint(kit::Canvas& canvas) {
  CPanelWidget::Paint(canvas);
  if (!plot_.GetFirstChild()) return;
  DrawCurve(canvas, record_.Curves[CurveRecord::kStoredCurve], kStoredLine);
  if (const auto edited = EditedCurve()) DrawCurve(canvas, *edited, kEditedLine);
}

std::optional<FanCurve> CFanCurveGraph::EditedCurve() const {
  FanCurve curve{};
  for (size_t i = kFirstDrawnPoint; i < FanCurve::kPoints; ++i) {
    const CElement* point = layout_->Point(i);
    if (!point) return std::nullopt;
    curve.X[i] = point->GetX();
    curve.Y[i] = point->GetY();
  }
  return curve;
}

void CFanCurveGraph::DrawCurve(kit::Canvas& canvas, const FanCurve& curve, kit::Color color) const {
  const CurveFrame frame = {origin_, GetElement()->GetWidth(), InnerElement().GetHeight()};
  const CurveStart start = record_.StartAtZero != 0 ? CurveStart::AtZero : CurveStart::Level;
  canvas.DrawPolyline(TraceCurve(curve, kFirstDrawnPoint, start, frame),
                      {.Color = color, .StrokeWidth = kLineWidth});
}

void CFanCurveGraph::OnPointerUp(const PointerEvent&) {
  GetElement()->MarkLayoutDirty();
  CFanCurveLayout::HidePointTooltip();
  if (GetItem() != nullptr) Report(CONTROL_EVENT_SELECT);
}

}  // namespace qorv
