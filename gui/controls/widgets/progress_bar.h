#pragma once

#include "gui/controls/control.h"

namespace qorv {

// A bar on a track of the background colour, white unless given. Its data is a Progress.
class CProgressBar final : public CControl {
 public:
  explicit CProgressBar(CElement& parent);

  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void SetAttributes(ControlAttributeList attributes) override;
  void SetData(ControlData data) override;
  void SetState(ControlState state) override;
  CElement* GetChildContainer() override { return GetElement(); }

  const CElement& BarElement() const { return bar_; }
  kit::Color BarColor() const { return barColor_; }
  // Where the bar lies on the screen at that progress. It allocates nothing, so that a caller who
  // must not may paint the bar itself.
  kit::Rect BarBoundsAt(const Progress& progress) const;

 private:
  int BarWidthAt(int percent) const;
  void SizeBar();

  CElement& bar_;
  kit::Color barColor_ = 0xFFF08040;
  int percent_ = 0;
};

}  // namespace qorv
