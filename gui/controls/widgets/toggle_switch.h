#pragma once

#include <array>

#include "gui/controls/widgets/image_source.h"
#include "gui/controls/widgets/leaf_control.h"

namespace qorv {

// The values of ControlAttributeId::ToggleTextMode.
enum class ToggleTextMode : uint8_t { None = 0, OnOff = 1, PwmDc = 2 };

// A two-state switch: on is the left half, off the right. It asks for the other state with
// CONTROL_EVENT_SELECT and changes only when the new value comes back as its data.
class CToggleSwitch final : public CLeafControl {
 public:
  explicit CToggleSwitch(CElement& parent);

  void OnClick(const PointerEvent& event) override;
  bool OnKey(SetupActionCode action) override { return ActivateOnEnter(action); }
  void Activate() override { ReportValue(!on_); }
  void SetData(ControlData data) override;
  CElement* GetChildContainer() override { return &switch_; }
  void UpdateVisualState() override;

  bool IsOn() const { return on_; }

 private:
  void TakeAttribute(const ControlAttribute& attribute) override;
  void OnAttributesTaken() override;
  void ArrangeParts() override;
  void OnHoverChanged(const PointerEvent& event) override;
  void ReportValue(bool on);
  void ShowLabels();
  void ShowSwitchImage();

  CElement& switch_;
  CTextView& onView_;
  CTextView& offView_;
  ToggleTextMode textMode_ = ToggleTextMode::OnOff;
  // On, then off, for each visual state. With none given, the switch uses its own images.
  std::array<ImageSource, 2 * kVisualStateCount> images_;
  bool on_ = false;
};

}  // namespace qorv
