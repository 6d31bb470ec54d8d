#pragma once

#include "gui/controls/control_attribute_id.h"
#include "gui/controls/layouts/layout.h"

namespace qorv {

// Puts each child at the first place where it overlaps no other, wrapping into new rows. Children
// that are excluded from layout stay where they are, as obstacles.
class CPlacementLayout final : public CLayout {
 public:
  // Of the children up to the first hidden one, with a margin above and below.
  int ContentHeight() const { return contentHeight_; }

  PlacementMode Mode = PlacementMode::TopLeft;

 private:
  void Arrange(CElement& container) override;
  kit::Point FindPlace(const CElement& container, const CElement& child,
                       std::span<const kit::Rect> obstacles) const;
  int MeasureContent(const CElement& container) const;

  int contentHeight_ = 0;
};

}  // namespace qorv
