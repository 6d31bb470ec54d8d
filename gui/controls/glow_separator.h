#pragma once

#include "gui/controls/control.h"

namespace qorv {

// A bar that covers its element in the element's foreground colour.
class CGlowEffect final : public CWidget {
 public:
  explicit CGlowEffect(CElement& parent);

  void Paint(kit::Canvas& canvas) override;
};

// A dividing line across the middle of the control, in its text colour.
class CGlowSeparator final : public CControl {
 public:
  explicit CGlowSeparator(CElement& parent);

  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void SetAttributes(ControlAttributeList attributes) override;
  CElement* GetChildContainer() override { return &glow_; }

 private:
  CElement& glow_;
};

}  // namespace qorv
