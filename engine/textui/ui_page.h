#pragma once

#include <array>

#include "engine/textui/ui_main_frame.h"

namespace qorv {

// The six frames of one form page.
class UiPage : public UiObject {
 public:
  explicit UiPage(uint16_t pageId);

  // While the application requests a redraw this paints the whole screen, and makes the controls
  // anew, so that the generated lists are up to date.
  Status Draw() override;
  // Offers the action to the frames; Esc goes back. Then follows the form sets' changes.
  Status HandleAction(UiActionRecord& action) override;

  bool PageHasOpenPopup() const;
  const UiControl* SelectedControl() const { return main_.SelectedControl(); }
  const UiMainFrame& MainFrame() const { return main_; }
  // For when the page is next drawn; 0 leaves the selection alone.
  void SelectQuestion(uint16_t questionId) { questionToSelect_ = questionId; }
  // Until the next redraw, because their opcodes are about to go.
  void RemoveControls() { main_.RemoveControls(); }
  // Back to the page that this one was entered from, unless its values are inconsistent.
  // NotFound on a top-level page that no link has led to.
  Status GoBack();

 private:
  UiFrame& Frame(FrameType type);
  void UpdateFixedTexts();
  void UpdateHelpFrameText();
  Status Dispatch(UiActionRecord& action);

  const uint16_t pageId_;
  UiMainFrame main_;
  UiTextFrame title_{FRAME_TYPE_TITLE};
  UiTextFrame help_{FRAME_TYPE_HELP};
  UiTextFrame keys_{FRAME_TYPE_NAVIGATION};
  UiTabFrame tabs_;
  UiTextFrame footer_{FRAME_TYPE_FOOTER};
  uint16_t questionToSelect_ = 0;
};

}  // namespace qorv
