// The controls that only show images.
#pragma once

#include <optional>

#include "gui/controls/widgets/leaf_control.h"

namespace qorv {

// Stretches its normal image over its area. While it is hovered, the hover image lies on top.
class CImageBox : public CLeafControl {
 public:
  explicit CImageBox(CElement& parent);

  CElement* GetChildContainer() override { return &ImageElement(); }
  void UpdateVisualState() override;

 protected:
  CElement& ImageElement() const { return image_; }

  void OnAttributesTaken() override;
  void ArrangeParts() override;

 private:
  CElement& image_;
  CElement& overlay_;
};

// An image box with a short text on it, centred unless the attributes place it.
class CImageLabel final : public CImageBox {
 public:
  explicit CImageLabel(CElement& parent);

  void SetData(ControlData data) override;

 private:
  void TakeAttribute(const ControlAttribute& attribute) override;
  void OnAttributesTaken() override;

  static constexpr int kCentered = -1;

  CTextView& label_;
  int textX_ = kCentered;
  int textY_ = kCentered;
};

// Draws one fixed image of its set, at its own size, in the middle of its panel.
class CImageView final : public CControl {
 public:
  explicit CImageView(CElement& parent) : CControl(parent) {}

  void Paint(kit::Canvas& canvas) override;
  CElement* GetChildContainer() override { return GetElement(); }
};

}  // namespace qorv
