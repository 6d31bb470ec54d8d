#pragma once

#include "gui/controls/containers/scrolling_container.h"
#include "gui/controls/layouts/list_layout.h"

namespace qorv {

// A scrolling column of rows, with the keys of a list: arrows, pages, Home and End.
class CVerticalListContainer final : public CScrollingContainer {
 public:
  static constexpr WidgetClassInfo kClassInfo{u"CVerticalListContainer"};

  explicit CVerticalListContainer(CElement& parent);

  // SETUP_ACTION_SELECT_LAST makes the last row current without taking the focus.
  bool OnKey(SetupActionCode action) override;
  void OnCommand(Command command) override;
  void SetAttributes(ControlAttributeList attributes) override;

  using CScrollingContainer::Content;
  using CScrollingContainer::SettleScrolling;
  using CScrollingContainer::Viewport;

 private:
  void Step(Direction direction);
  // Scrolls to the top or the bottom, and gives the focusable element nearest to it.
  CElement* ScrollToEnd(Direction direction);
  void PageUp();
  void PageDown();
  void ScrollPage(int distance);
  void ShowFocused();

  Ref<CListLayout> layout_;
};

}  // namespace qorv
