#pragma once

#include "gui/controls/containers/page_container.h"

namespace qorv {

// The frame around the main screen's tab bar and pages. Left and right switch tabs from anywhere
// inside it, and it reports CONTROL_EVENT_PAGE_SELECT, with the focused control's item, whenever
// the focus enters one of its pages.
class CQorvSetupPageContainer final : public CPageContainer {
 public:
  static constexpr WidgetClassInfo kClassInfo{u"CQorvSetupPageContainer"};

  explicit CQorvSetupPageContainer(CElement& parent);

  bool OnKey(SetupActionCode) override { return false; }
  void OnCommand(Command command) override;

 private:
  void SendToTabBar(SetupActionCode action);
  void ReportPage();

  bool askingTabBar_ = false;
};

}  // namespace qorv
