#pragma once

#include "gui/controls/containers/container.h"
#include "gui/controls/layouts/fan_curve_layout.h"

namespace qorv {

// The editor of a fan curve. Its five children are the points, and their positions are the edited
// curve, which it draws over the stored one. The end of every drag reports CONTROL_EVENT_SELECT.
class CFanCurveGraph final : public CContainer {
 public:
  explicit CFanCurveGraph(CElement& parent);

  void Paint(kit::Canvas& canvas) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(SetupActionCode) override { return false; }
  void OnWidthChanged() override { FitContent(plot_, Axis::Horizontal); }
  void OnHeightChanged() override { FitContent(plot_, Axis::Vertical); }
  void OnCommand(Command command) override { PassOn(command); }
  void SetAttributes(ControlAttributeList attributes) override;
  CElement* GetChildContainer() override { return &plot_; }

 private:
  // Nothing while one of the points is missing.
  std::optional<FanCurve> EditedCurve() const;
  void DrawCurve(kit::Canvas& canvas, const FanCurve& curve, kit::Color color) const;

  CElement& plot_;
  Ref<CFanCurveLayout> layout_;
  CurveRecord record_{};
  kit::Point origin_;
};

}  // namespace qorv
