#pragma once

#include "gui/controls/containers/scrolling_container.h"
#include "gui/controls/layouts/list_layout.h"

namespace qorv {

// A scrolling column of rows, with the keys of a list: arrows, pages, Home and End. With
// WholeRows set, the list shows only rows that it shows whole: its view ends after the last row
// that fits, and it comes to rest at the top of a row. A row taller than the view is the exception:
// it shows from its top, and scrolls within itself.
class CVerticalListContainer final : public CScrollingContainer {
 public:
  static constexpr WidgetClassInfo kClassInfo{u"CVerticalListContainer"};

  explicit CVerticalListContainer(CElement& parent);

  // SETUP_ACTION_SELECT_LAST makes the last row current without taking the focus.
  bool OnKey(SetupActionCode action) override;
  void OnCommand(Command command) override;
  void SetAttributes(ControlAttributeList attributes) override;
  void OnHeightChanged() override;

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

  void KeepWholeRows();
  // The room that the view has when it shows rows to its end.
  int Room() const;
  // The nearest top of a row to `top` from which the focused row shows whole.
  int WholeRowsTop(int top, int room);

  Ref<CListLayout> layout_;
  bool wholeRows_ = false;
  bool keepingWholeRows_ = false;
};

}  // namespace qorv
