/*
 * Paints one of two pictures over the panel: a history of samples scaled to the element's height,
 * or a fan curve traced through its five points. Attributes supply the records, the offsets and
 * the line colour, and ShowsCurve decides at each paint which picture is drawn. The samples are
 * written from outside through a span, and their number is set by the Width attribute.
 */
#include "gui/controls/curve_chart.h"

#include <algorithm>

#include "generated/image_ids.h"
#include "gui/controls/curve_trace.h"

namespace qorv {
namespace {

constexpr kit::Color kSampleOutline = 0x77FFFFFF;

// Where the record keeps the curve that each selection stands for.
constexpr std::array<size_t, CurveRecord::kCurves> kCurveOfSelection = {0, 2, 1, 4, 3};

}  // namespace

void CCurveChart::SetAttributes(ControlAttributeList attributes) {
  CControl::SetAttributes(attributes);
  for (const ControlAttribute& attribute : attributes) {
    switch (attribute.Id) {
      // Each Width attribute sets all samples back to 0 and ends the validity of spans taken from
      // Samples() before. A negative width gives no samples.
      case ControlAttributeId::Width: samples_.assign(std::max(attribute.AsInt(), 0), 0); break;
      case ControlAttributeId::CurveRecord: curves_ = attribute.AsCurveRecord(); break;
      case ControlAttributeId::ChartRecord: chart_ = attribute.AsChartRecord(); break;
      case ControlAttributeId::GraphOffsetX: origin_.X = attribute.AsInt(); break;
      case ControlAttributeId::GraphOffsetY: origin_.Y = attribute.AsInt(); break;
      case ControlAttributeId::LineColor: lineColor_ = attribute.AsColor(); break;
      default: break;
    }
  }
  GetElement()->SetShowImage(true);
}

void CCurveChart::Paint(kit::Canvas& canvas) {
  // The panel goes first so that the chart lies on top of it.
  CPanelWidget::Paint(canvas);
  chart_.ShowsCurve != 0 ? PaintCurve(canvas) : PaintSamples(canvas);
}

void CCurveChart::PaintSamples(kit::Canvas& canvas) const {
  // A maximum of 0 would be a division by zero below.
  if (samples_.empty() || chart_.MaximumSample == 0) return;
  const int height = GetElement()->GetHeight();
  std::vector<kit::PointF> outline;
  outline.reserve(samples_.size());
  for (const int64_t sample : samples_) {
    // The points already stored give the next x. With a height of 100 and a maximum of 200, a
    // sample of 50 gives y = 100 - 100 * 50 / 200 = 75. A sample above the maximum gives a
    // negative y, above the top edge.
    outline.emplace_back(outline.size(), height - height * sample / chart_.MaximumSample);
  }

  // The style chooses only the set; the index is fixed. If the image can't be loaded, the outline
  // is still drawn.
  const IndexedImage fill = {Style.SlotFor(VisualState::Normal).Set, ImageId::ChartFill};
  if (const kit::Bitmap* image = fill.Load()) {
    kit::Path area;
    area.MoveTo({0, height});
    for (const kit::PointF point : outline) area.LineTo(point);
    area.LineTo({outline.back().X, height});
    area.Close();
    // The image is stretched over the whole element and clipped to the area under the samples.
    // Restore must come before the outline, or the clip would cut that too.
    canvas.Save();
    canvas.ClipPath(area);
    canvas.DrawBitmapRect(*image, image->Bounds(), {0, 0, GetElement()->GetWidth(), height});
    canvas.Restore();
  }
  canvas.DrawPolyline(outline, {.Color = kSampleOutline});
}

void CCurveChart::PaintCurve(kit::Canvas& canvas) const {
  // A selection above 4 has no entry in the table, so nothing is drawn.
  if (curves_.SelectedCurve >= kCurveOfSelection.size()) return;
  const size_t index = kCurveOfSelection[curves_.SelectedCurve];
  // This is a copy, so the change to its first point leaves the record alone. Selection 3 leads to
  // curve 4, the user's own.
  FanCurve curve = curves_.Curves[index];
  // The first point of the user's own curve is only a limit.
  if (index == CurveRecord::kStoredCurve) curve.Y[0] = curve.Y[1];
  const CurveFrame frame = {origin_, GetElement()->GetWidth(), InnerElement().GetHeight()};
  canvas.DrawPolyline(TraceCurve(curve, 0, CurveStart::Level, frame), {.Color = lineColor_});
}

}  // namespace qorv
