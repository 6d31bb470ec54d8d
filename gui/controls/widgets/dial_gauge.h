#pragma once

#include <array>

#include "gui/controls/widgets/image_source.h"
#include "gui/controls/widgets/leaf_control.h"

namespace qorv {

// A round scale from 0 to 900 whose needles point at the control's data. It only displays. Angles
// are degrees, clockwise from three o'clock.
class CDialGauge final : public CLeafControl {
 public:
  explicit CDialGauge(CElement& parent);

  void Paint(kit::Canvas& canvas) override;
  void SetData(ControlData data) override;
  CElement* GetChildContainer() override { return GetElement(); }
  void UpdateVisualState() override {}

  int GetNeedleAngle() const { return needle_.GetRotation(); }

 private:
  void TakeAttribute(const ControlAttribute& attribute) override;
  void OnAttributesTaken() override;
  void ArrangeParts() override;
  void DrawTick(kit::Canvas& canvas, int offset) const;

  CElement& needle_;
  CElement& secondNeedle_;
  CTextView& readout_;
  std::array<ImageSource, 3> images_;  // The face and the two needles.
  int startAngle_ = 0;
  int endAngle_ = 0;
};

}  // namespace qorv
