#pragma once

#include "gui/controls/containers/container.h"
#include "gui/runtime/timer_service.h"

namespace qorv {

// False while a page slides or fades, or a drop-down is open: screens then leave their rows alone.
extern bool gPageTransitionIdle;

// One page of controls, which are children of its own element. It moves the focus among them by
// its navigation mode, hands unclaimed keys and refresh ticks to its handler, and slides in or
// fades out.
class CPageContainer : public CContainer, public ITimerClient {
 public:
  static constexpr WidgetClassInfo kClassInfo{u"CPageContainer"};
  static constexpr uint32_t kTransitionMs = 400;

  explicit CPageContainer(CElement& parent);
  ~CPageContainer() override;

  // Slides the page in from the right by its own width or, with `FadeOut`, fades and hides it.
  void BeginTransition();
  // Ends a running transition at once, in the state that it would have reached.
  void FinishTransition();

  bool OnKey(SetupActionCode action) override;
  void OnCommand(Command command) override;
  // The element's timer and the page's own both report CONTROL_EVENT_REFRESH.
  void OnTimer(uint32_t) override { OnRefreshTimer(); }
  void OnTimer() override { OnRefreshTimer(); }
  void SetAttributes(ControlAttributeList attributes) override;
  CElement* GetChildContainer() override { return GetElement(); }

  // Cleared when the fade has ended.
  bool FadeOut = false;

 protected:
  // False for the desktop's own element and for a page that has left the tree.
  bool TakesCommands() const;

  void OnAnimationStep(uint32_t id, double progress) override;
  void OnAnimationFinished(uint32_t id) override;

 private:
  void OnRefreshTimer() { Report(CONTROL_EVENT_REFRESH); }
  bool FocusLast();
  void OnArrow(Command command, Direction direction);
  void OnArrowInRow(Command command, Direction direction);
  bool IsTopLevel() const;

  PageNavigation navigation_ = PageNavigation::PassOnAtEnds;
  ScopedTimer refreshTimer_;
  CAnimation transition_;
  SlidePath transitionPath_;
  // Where the page stood at its first transition; all later ones end there too.
  std::optional<kit::Point> restPosition_;
};

}  // namespace qorv
