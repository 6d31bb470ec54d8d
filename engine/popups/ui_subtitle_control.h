#pragma once

#include "engine/popups/ui_control.h"
#include "engine/screen/screen_drawing.h"

namespace qorv {

// Wrapped lines of text: the title of a SUBTITLE opcode, read anew at every Draw.
class UiSubtitleControl : public UiControl {
 public:
  Status Initialize(const SetupControlRecord& record) override;
  Status Draw() override;
  // Success for a timer action tells the owner that a redraw is due.
  Status HandleAction(UiActionRecord& action) override;
  std::optional<size_t> GetControlHeight(const UiFrameMetrics& frame) override;

  Status SetStyle(TextAlignment alignment);
  // In a help frame, 'k' and 'm' scroll a text that does not fit.
  void MakeHelpFrame() { scrollable_ = true; }
  // Shows this in place of the opcode's title. Another text is shown from its top.
  void SetText(std::u16string text);
  size_t ScrollOffset() const { return scrollOffset_; }
  // Of the whole text, at the last Draw.
  size_t LineCount() const { return lineCount_; }

 private:
  std::vector<std::u16string> Lines() const;
  void DrawScrollMarks(size_t overflow, uint8_t attribute) const;
  Status Scroll(SetupActionCode code);

  std::optional<std::u16string> text_;
  TextAlignment alignment_ = TextAlignment::Left;
  bool scrollable_ = false;
  size_t scrollOffset_ = 0;
  size_t lineCount_ = 0;
  uint8_t refreshCountdown_ = 0;
};

}  // namespace qorv
