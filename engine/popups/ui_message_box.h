#pragma once

#include <span>
#include <vector>

#include "engine/popups/popup_text.h"
#include "engine/popups/ui_caption.h"

namespace qorv {

struct MessageBoxOptions {
  MessageBoxKind Kind = MessageBoxKind::Plain;
  // Shown on the bottom border.
  std::optional<std::u16string> BottomText;
  // The labels of MessageBoxType::CustomButtons, from the program's own strings.
  std::span<const StringId> Buttons;
};

// A message with a row of buttons or a progress bar. Its texts are read once, when it is made.
class UiMessageBox : public UiCaption {
 public:
  UiMessageBox(const PopupTextRecord& texts, MessageBoxType type, MessageBoxOptions options = {});
  ~UiMessageBox() override { Hide(); }

  // Also flushes.
  Status Draw() override;
  // Reports the button chosen.
  Status HandleAction(UiActionRecord& action) override;

  // The box keeps its size.
  void SetMessage(std::u16string_view message);
  void SetPercent(uint64_t percent);
  // None until a button is chosen.
  std::optional<uint8_t> Choice() const { return choice_; }

 private:
  bool HasLowerPart() const { return ButtonsOf(type_) != MessageBoxType::NoButtons; }
  size_t ButtonColumn(size_t button) const;
  // Draws the part below the message.
  void LayoutMessageBoxText() const;
  void DrawButtons() const;
  void DrawProgress() const;
  void DrawCentered(size_t row, std::u16string_view text) const;
  void Choose(uint8_t button);

  MessageBoxType type_;
  std::optional<std::u16string> bottomText_;
  std::vector<std::u16string> lines_;
  std::vector<std::u16string> buttons_;
  uint8_t selected_ = 0;
  size_t percent_ = 0;
  std::optional<uint8_t> choice_;
};

// Runs the box until a button is chosen, or the keyboard fails.
Status RunUiMessageBox(UiMessageBox& box);

}  // namespace qorv
