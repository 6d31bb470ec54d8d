#pragma once

#include <array>

#include "gui/controls/layouts/layout.h"

namespace qorv {

// A fan curve's scales: pixels in the plot, degrees Celsius and percent of the fan's power.
int TemperatureAt(int x);
int PositionOfTemperature(int temperature);
int DutyAt(int y);

// Turns the plot's children into draggable points, numbered as they came, and keeps them a curve:
// temperatures in order, and the duty never falling. A hidden first or last point is a limit.
class CFanCurveLayout final : public CLayout {
 public:
  void ChildAdded(CElement& container, CElement& child) override;
  void ChildRemoved(CElement& container, CElement& child) override;

  // Null when there is no such point, or no longer.
  CElement* Point(size_t index) const;

  // Shows nothing of a point any more.
  static void HidePointTooltip();

 private:
  static constexpr size_t kMaxPoints = 11;

  void Arrange(CElement&) override {}
  void OnPointMoved();
  void OnPointXChanged(CElement& point, size_t index) const;
  void OnPointYChanged(CElement& point, size_t index) const;
  static void ShowPointTooltip(const CElement& point);

  WeakRef<CElement> plot_;
  std::array<WeakRef<CElement>, kMaxPoints> points_;
  size_t pointCount_ = 0;
  // Where the rules last left a point. Between two close neighbours they would otherwise push it
  // to and fro for ever.
  WeakRef<CElement> settledPoint_;
  kit::Point settledAt_;
};

}  // namespace qorv
