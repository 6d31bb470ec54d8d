#pragma once

#include "gui/controls/widgets/caption_button.h"

namespace qorv {

// The values with which an icon button reports CONTROL_EVENT_SELECT.
inline constexpr uint64_t kIconButtonAction = 0;     // A click on the action icon, or Delete.
inline constexpr uint64_t kIconButtonActivated = 3;  // The auxiliary button, or F4.

// A row with a caption, an optional icon beside it, and a small action icon at its right end that
// shows while the pointer is over the row. Enter and a click on the caption do nothing.
class CIconButton final : public CCaptionButton {
 public:
  explicit CIconButton(CElement& parent);

  void OnClick(const PointerEvent& event) override;
  void OnAuxButton(const PointerEvent& event) override;
  void OnPointerHover(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(SetupActionCode action) override;
  void OnFocusOut() override;
  // Reports the activation, then shows the look that the handler left.
  void Activate() override;
  void UpdateVisualState() override;

 private:
  void TakeAttribute(const ControlAttribute& attribute) override;
  void ArrangeParts() override;
  void FireActivate() { ReportIfClickable(CONTROL_EVENT_SELECT, kIconButtonActivated); }
  bool IsInClickZone(const PointerEvent& event) const;
  bool IsOverActionIcon(const PointerEvent& event) const;
  void UpdateActionIcon();

  CElement& actionIcon_;
  ImageId actionImage_{};
  ImageId actionImageHot_{};
  bool overActionIcon_ = false;
};

}  // namespace qorv
