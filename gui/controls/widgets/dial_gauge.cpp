/*
 * Draws a round scale with two needles and a number below its middle. SetData turns the value into
 * one angle for both needles and writes the number, while Paint draws the ticks and labels afresh
 * from the two scale angles. Those angles come from attributes and are read when data is set, so
 * the needles follow a changed angle at the next SetData. The layers, images_ and kLayers share
 * one order: the face, the needle, the second needle.
 */
#include "gui/controls/widgets/dial_gauge.h"

#include "generated/image_ids.h"
#include "gui/controls/widgets/parts.h"
#include "gui/runtime/scale.h"

namespace qorv {
namespace {

using Id = ControlAttributeId;

constexpr int kScaleMaximum = 900;
constexpr int kFullTurn = 360;
// Ticks and needles are drawn pointing up, a quarter turn before the angle 0.
constexpr int kUpToZero = 90;
constexpr int kMajorInterval = 30;
constexpr int kMinorInterval = 6;
constexpr float kRadiusRatio = 0.8F;
constexpr float kReadoutTopRatio = 0.57F;

constexpr kit::Color kInkColor = 0xFF404040;
constexpr int kReadoutTextSize = 18;
constexpr int kLabelTextSize = 10;
constexpr int kLabelDrop = 20;

struct TickLook {
  int Width;
  int Length;
  kit::Color Color;
};
constexpr TickLook kMajorTick{3, 8, 0xFFD06515};
constexpr TickLook kMinorTick{2, 5, kInkColor};

constexpr ImageAttributes kLayers[] = {
    {Id::DialFaceFile, Id::DialFaceSet, Id::DialFaceImage, ImageId::DialFace},
    {Id::DialNeedleFile, Id::DialNeedleSet, Id::DialNeedleImage, ImageId::DialNeedle},
    {Id::DialSecondNeedleFile, Id::DialSecondNeedleSet, Id::DialSecondNeedleImage,
     ImageId::DialHub},
};

float Scaled(int designPixels) { return static_cast<float>(designPixels) * gGuiScaleY; }

kit::PointF CenterOf(const CElement& element) {
  return {static_cast<float>(element.GetWidth()) / 2, static_cast<float>(element.GetHeight()) / 2};
}

}  // namespace

CDialGauge::CDialGauge(CElement& parent)
    : CLeafControl(parent),
      needle_(InnerElement().CreateChild()),
      secondNeedle_(InnerElement().CreateChild()),
      readout_(AddOneLineTextView(InnerElement(), kReadoutTextSize, kInkColor)) {
  for (size_t i = 0; i < images_.size(); ++i) images_[i].Image.Index = kLayers[i].Default;
  readout_.HAlign = Alignment::Center;
  readout_.SetText(u"0");
}

void CDialGauge::TakeAttribute(const ControlAttribute& attribute) {
  if (attribute.Id == Id::DialStartAngle) startAngle_ = attribute.AsInt();
  if (attribute.Id == Id::DialEndAngle) endAngle_ = attribute.AsInt();
  for (size_t i = 0; i < images_.size(); ++i) {
    kLayers[i].Take(attribute, images_[i].File, images_[i].Image);
  }
}

void CDialGauge::OnAttributesTaken() {
  const std::array layers = {GetElement(), &needle_, &secondNeedle_};
  for (size_t i = 0; i < layers.size(); ++i) images_[i].ShowOn(*layers[i]);
}

void CDialGauge::ArrangeParts() {
  const CElement& inner = InnerElement();
  for (CElement* needle : {&needle_, &secondNeedle_}) {
    // A pivot at the middle of an element as large as the inner area makes the needle turn about
    // the dial's centre.
    MatchSize(*needle, inner);
    needle->SetPivotX(inner.GetWidth() / 2);
    needle->SetPivotY(inner.GetHeight() / 2);
  }
  SetElementSize(*readout_.GetElement(), inner.GetWidth(), LineHeightOf(readout_));
  MoveTo(*readout_.GetElement(),
         {0, static_cast<int>(static_cast<float>(inner.GetHeight()) * kReadoutTopRatio)});
}

void CDialGauge::SetData(ControlData data) {
  CControl::SetData(std::move(data));
  const auto* number = std::get_if<uint64_t>(&GetData());
  // Data that is not a number counts as 0, and of a number the low 16 bits are used.
  const uint16_t value = number != nullptr ? static_cast<uint16_t>(*number) : 0;

  const double turn = static_cast<double>(endAngle_ - startAngle_) * value / kScaleMaximum;
  // For a scale from 135 to 405, a value of 450 gives a turn of 135 and so an angle of 135 + 135 +
  // 90 = 360. The cast drops any fraction.
  const auto angle = static_cast<int>(startAngle_ + turn + kUpToZero);
  needle_.SetRotation(angle);
  secondNeedle_.SetRotation(angle);

  const auto* range = std::get_if<NumberRange>(&GetValue());
  // The range's own format is used for signed kinds; the rest fall back to SignedDecimal.
  const bool hasFormat = range != nullptr && IsSignedKind(GetValueKind());
  const NumberFormat format = hasFormat ? range->Format : NumberFormat::SignedDecimal;
  ShowText(readout_, FormatItemValue(uint64_t{value}, GetValueKind(), format).value_or(u"0"));
}

void CDialGauge::Paint(kit::Canvas& canvas) {
  // Both ends get a tick: a span of 270 gives 270 / 6 + 1 = 46.
  for (int offset = 0; offset <= endAngle_ - startAngle_; offset += kMinorInterval) {
    // Without Save() and Restore(), each turn would add to the one before.
    canvas.Save();
    canvas.Rotate(static_cast<float>(kUpToZero + startAngle_ + offset), CenterOf(Element()));
    DrawTick(canvas, offset);
    canvas.Restore();
  }
}

// Draws, at the top of the dial, the tick that lies `offset` degrees along the scale.
void CDialGauge::DrawTick(kit::Canvas& canvas, int offset) const {
  const bool isMajor = offset % kMajorInterval == 0;
  const TickLook& look = isMajor ? kMajorTick : kMinorTick;
  const kit::PointF center = CenterOf(Element());
  // With the centre at Y 100 and a scale of 1, a major tick runs from 20 to 28 and its label
  // stands at 48.
  const float top = center.Y * (1 - kRadiusRatio);
  const float bottom = top + Scaled(look.Length);
  canvas.DrawLine({center.X, top}, {center.X, bottom},
                  {.Color = look.Color, .AntiAlias = true, .StrokeWidth = Scaled(look.Width)});

  // The start has no label, and neither has an end that lies on top of it.
  const int span = endAngle_ - startAngle_;
  // Returning at offset 0 also keeps a span of 0 from the division below.
  if (!isMajor || offset == 0 || (offset == span && span == kFullTurn)) return;
  // At 90 degrees along a span of 270, the label is 900 * 90 / 270 = 300.
  canvas.DrawText(IntToDecimalText(int64_t{kScaleMaximum} * offset / span),
                  {center.X, bottom + Scaled(kLabelDrop)},
                  {.Color = kInkColor,
                   .TextSize = ScaleY(kLabelTextSize),
                   .Typeface = readout_.GetTextPaint().Typeface,
                   .Align = kit::TextAlign::Center});
}

}  // namespace qorv
