#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gui/controls/scroll_view.h"
#include "gui/controls/widgets/list_item.h"

namespace qorv {

// While a modal popup waits for a choice, choosing a row ends its loop instead of being reported.
inline bool gModalDialogActive = false;
// The row last chosen in any list box.
inline uint16_t gModalPopupChoice = 0;
// Set when a row was chosen while gModalDialogActive was set.
inline bool gModalPopupChosen = false;

// Shows an OptionList as scrolling rows. Its data is the index of the selected row. It reports
// CONTROL_EVENT_SELECT with the index of a chosen row, and CONTROL_EVENT_CANCEL for Esc.
class CListBox final : public CControl {
 public:
  explicit CListBox(CElement& parent);

  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnClick(const PointerEvent&) override {}
  bool OnKey(SetupActionCode action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void SetAttributes(ControlAttributeList attributes) override;
  void SetData(ControlData data) override;
  void SetValue(ControlValue value) override;
  CElement* GetChildContainer() override { return &content_; }

  // Takes the attributes for rows and their colours, and leaves those of the box alone.
  void TakeRowAttribute(const ControlAttribute& attribute);
  // Puts the cursor on the selected row, marked and in view.
  void ShowSelectedRow();
  // Keeps a box that fits its rows no taller than this, frame included; the rest scrolls.
  void LimitHeight(int height);

  int GetCursorRow() const { return cursor_; }
  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  CListItem& GetRow(int index) const { return *rows_[index]; }

 private:
  void AddRow();
  int ColumnOf(std::span<const std::u16string> texts) const;
  void ArrangeViewport();
  void FitHeight();
  int WholeRowsWithin(int height) const;
  int FrameWidth() const;
  int PageRows() const;

  void SetCursor(int row);
  void MarkCursor(bool marked);
  void MoveCursor(int row);
  void PageUp();
  void PageDown();
  void StepSelection(int direction);
  void Cancel();
  void OnRowActivated(int row);
  std::optional<ViewportEdge> EdgeHiding(int row) const;
  void SettleScrolling();
  void JumpToCursor();

  CScrollView& scrollView_;
  CElement& viewport_;
  CElement& content_;
  std::vector<CListItem*> rows_;
  ControlStyle rowStyle_;  // Only colours; those that are 0 come from the box's own style.
  int rowPadding_ = 0;
  int selected_ = 0;
  int cursor_ = 0;
  bool cursorMarked_ = false;
  bool fitsRows_ = true;
  std::optional<int> givenHeight_;
  std::optional<int> heightLimit_;
  bool cancelOnOutsideRelease_ = false;
};

}  // namespace qorv
