#pragma once

#include <vector>

#include "gui/controls/control.h"

namespace qorv {

// Draws either a history of samples, as a filled area, or one of the stored fan curves.
class CCurveChart final : public CControl {
 public:
  using CControl::CControl;

  // One for each column of pixels. After writing them, mark the element layout-dirty.
  std::span<uint16_t> Samples() { return samples_; }

  void Paint(kit::Canvas& canvas) override;
  void SetAttributes(ControlAttributeList attributes) override;
  CElement* GetChildContainer() override { return GetElement(); }

 private:
  void PaintSamples(kit::Canvas& canvas) const;
  void PaintCurve(kit::Canvas& canvas) const;

  std::vector<uint16_t> samples_;
  ChartRecord chart_{};
  CurveRecord curves_{};
  kit::Point origin_;
  kit::Color lineColor_ = 0xFF1CECFE;
};

}  // namespace qorv
