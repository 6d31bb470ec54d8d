#pragma once

#include "gui/controls/containers/scrolling_container.h"
#include "gui/controls/layouts/list_layout.h"

namespace qorv {

// A scrolling row of controls, such as a tab bar. The arrows wrap around at its ends unless it is
// told to pass them on; with SelectOnFocus they also activate the control that they reach.
class CHorizontalListContainer final : public CScrollingContainer {
 public:
  static constexpr WidgetClassInfo kClassInfo{u"CHorizontalListContainer"};

  explicit CHorizontalListContainer(CElement& parent);

  bool OnKey(SetupActionCode action) override;
  void OnCommand(Command command) override;
  void SetAttributes(ControlAttributeList attributes) override;

 private:
  bool Step(Direction direction);

  Ref<CListLayout> layout_;
  bool selectOnFocus_ = false;
  bool passOnAtEnds_ = false;
};

}  // namespace qorv
