#pragma once

#include <optional>

#include "engine/session/list_entries.h"
#include "engine/textui/ui_frame.h"

namespace qorv {

// The column of a page's controls. It keeps one selected and scrolls when they do not fit.
class UiMainFrame : public UiFrame {
 public:
  explicit UiMainFrame(uint16_t pageId) : UiFrame(FRAME_TYPE_MAIN), pageId_(pageId) {}

  // Makes the controls, with the present entries of the generated lists. The selection and the
  // window stay in their places.
  void AddPageControlsToFrame();
  void RemoveControls();

  Status Draw() override;
  Status HandleAction(UiActionRecord& action) override;

  // Null for none.
  UiControl* SelectedControl() const;
  UiControl* FindControl(ControlType type, efi::HiiHandle handle, uint16_t questionId) const;
  void SelectQuestion(uint16_t questionId);
  // The next Draw selects the first control that takes the focus.
  void ScrollToTop();

 private:
  struct Row {
    ControlCopy Generated;  // what the control of a list's entry stands for
    std::unique_ptr<UiControl> Control;
    size_t Height = 0;  // none while it is hidden
  };
  enum class Direction { Up, Down };

  void AddControl(const SetupControlRecord& record, ListEntry* entry = nullptr);
  void AddFrameLabelControl(efi::IfrStatement& label);
  void MeasureFrameContent();
  // Of the controls from `first` up to, but without, `end`.
  size_t RowsOf(size_t first, size_t end) const;
  // The frame's last row stays free.
  size_t WindowRows() const { return layout_.FrameHeight - 1; }
  void StartWindowAt(size_t first);
  void EndWindowAt(size_t last);
  bool IsInWindow(size_t index) const { return index >= first_ && index <= last_; }
  void SettleWindowAndSelection();
  void DrawScrollBar() const;

  bool TrySelectFrameEntry(size_t index);
  void DropSelection();
  // Tries the window's controls from `start` on.
  bool SelectInWindow(size_t start, Direction direction);
  Status HandleKey(UiActionRecord& action);
  Status MoveFrameSelection(Direction direction);
  void ScrollFrameUp();
  void ScrollFrameDown();

  const uint16_t pageId_;
  std::vector<Row> rows_;
  std::optional<size_t> selected_;
  size_t first_ = 0;
  size_t last_ = 0;
};

}  // namespace qorv
