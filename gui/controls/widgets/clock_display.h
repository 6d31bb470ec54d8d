#pragma once

#include "gui/controls/widgets/push_button.h"
#include "gui/runtime/timer_service.h"

namespace qorv {

// The time in large digits, beside the date and the weekday, read from the real-time clock once a
// second. Activating it, or its small button, reports CONTROL_EVENT_SELECT.
class CClockDisplay final : public CLeafControl {
 public:
  explicit CClockDisplay(CElement& parent);

  void OnClick(const PointerEvent& event) override;
  bool OnKey(SetupActionCode action) override { return ActivateOnEnter(action); }
  void Activate() override { ReportIfClickable(CONTROL_EVENT_SELECT); }
  void SetState(ControlState state) override;
  CElement* GetChildContainer() override { return date_.GetElement(); }
  void UpdateVisualState() override;

 private:
  // Separate from the control, whose OnTimer is the element timer's.
  struct Ticker final : ITimerClient {
    explicit Ticker(CClockDisplay& clock) : Clock(clock) {}
    void OnTimer() override { Clock.OnClockTimer(); }
    CClockDisplay& Clock;
  };

  void TakeAttribute(const ControlAttribute& attribute) override;
  void OnAttributesTaken() override;
  void ArrangeParts() override;
  void OnHoverChanged(const PointerEvent& event) override { PassHoverToParent(event); }
  void OnClockTimer();

  CTextView& time_;
  CTextView& date_;
  CTextView& weekday_;
  CPushButton& button_;
  Ticker ticker_{*this};
  ScopedTimer timer_;
};

}  // namespace qorv
