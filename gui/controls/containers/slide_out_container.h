#pragma once

#include "gui/controls/containers/container.h"
#include "gui/controls/layouts/list_layout.h"

namespace qorv {

// A strip of controls that slides in from the right when the pointer reaches the top right corner
// of its area, and out when the pointer leaves to the left. Only while it is shown can they be
// focused. After sliding out the container is hidden, until SetState shows it again.
class CSlideOutContainer final : public CContainer {
 public:
  explicit CSlideOutContainer(CElement& parent);

  void OnPointerHover(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent&) override { SlideOutIfLeft(); }
  bool OnKey(SetupActionCode action) override;
  void OnWidthChanged() override { FitContent(panel_, Axis::Horizontal); }
  void OnHeightChanged() override { FitContent(panel_, Axis::Vertical); }
  void OnCommand(Command command) override;
  void SetAttributes(ControlAttributeList attributes) override;
  CElement* GetChildContainer() override { return &panel_; }

 private:
  void SlideOutIfLeft();
  void StartSlide();
  void OnAnimationStep(uint32_t id, double progress) override;
  void OnAnimationFinished(uint32_t id) override;

  CElement& panel_;
  Ref<CListLayout> layout_;
  CAnimation slide_;
  SlidePath path_;
  std::optional<kit::Point> restPosition_;  // Taken at the first slide.
  bool shown_ = false;                      // From the start of a slide in to that of a slide out.
};

}  // namespace qorv
