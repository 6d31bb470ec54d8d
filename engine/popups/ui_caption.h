#pragma once

#include <optional>
#include <string>

#include "engine/popups/popup_backdrop.h"
#include "engine/popups/ui_control.h"

namespace qorv {

// A framed box in the middle of the screen, with a title. What it covers comes back when it goes.
class UiCaption : public UiControl {
 public:
  Status Draw() override;
  Status SetFocus(bool focused) override;

  void SetTitle(std::optional<std::u16string> title) { title_ = std::move(title); }
  // Uncovers the screen until the next Draw. A derived class's destructor has to call it, because
  // the box may be drawn again, from a timer, for as long as it is on the screen.
  void Hide() { backdrop_.reset(); }
  // Leaves what was drawn on the screen for good.
  void Abandon();

 protected:
  void UsePopupColors();
  // The rows that the text below and the title above add to the box.
  size_t RowsAround() const;

  std::optional<std::u16string> title_;
  // With this, the title stands in a box of its own above, and the text in one below.
  std::optional<std::u16string> textBelow_;

 private:
  size_t RowsAbove() const;
  void FormatText(size_t row) const;
  void DrawTextBelow() const;

  std::optional<PopupBackdrop> backdrop_;
};

}  // namespace qorv
