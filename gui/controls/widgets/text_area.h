#pragma once

#include <string>

#include "gui/controls/widgets/text_field.h"

namespace qorv {

// A text editor of up to nine lines, with a caret. It reports nothing: the edited text becomes its
// data when it loses the focus.
class CTextArea final : public CTextField {
 public:
  explicit CTextArea(CElement& parent);

  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  bool OnKey(SetupActionCode action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void SetData(ControlData data) override;
  void UpdateVisualState() override;

  const std::u16string& GetEditText() const { return editText_; }

 private:
  void OnAttributesTaken() override;

  enum class LineEnd : uint8_t { Start, End };

  void MoveCaret(size_t index);
  // The line that holds the caret; a caret between two lines belongs to the upper one.
  size_t CaretLine() const;
  void MoveCaretWithinLine(LineEnd end);
  void MoveCaretVertically(CaretMove move);
  void ShowCaret(bool visible);
  void Insert(char16_t character);
  void EraseBeforeCaret();
  int CountLines() const;

  std::u16string editText_;
  size_t caret_ = 0;
};

}  // namespace qorv
