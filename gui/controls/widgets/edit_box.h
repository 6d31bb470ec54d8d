#pragma once

#include <string>
#include <string_view>

#include "gui/controls/widgets/text_field.h"

namespace qorv {

inline constexpr uint16_t kEditBoxCommitByPlus = 1;
inline constexpr uint16_t kEditBoxCommitByMinus = 2;
// Non-zero only while a string field reports a commit that + or - caused.
inline uint16_t gEditBoxCommitFlags = 0;

// What the handler makes of a password key's character to keep it out of the field.
inline constexpr char16_t kRejectedPasswordCharacter = 0x2000;

// A one-line field for a number, a string or a password. It reports CONTROL_EVENT_TEXT_EDIT when
// the text is changed and CONTROL_EVENT_SELECT with an accepted number or string. A password field
// reports each key instead, as its action with a pointer to its character.
class CEditBox final : public CTextField {
 public:
  explicit CEditBox(CElement& parent);
  ~CEditBox() override;

  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  bool OnKey(SetupActionCode action) override;
  void OnFocusOut() override;
  void SetData(ControlData data) override;
  void UpdateVisualState() override;

 private:
  void TakeAttribute(const ControlAttribute& attribute) override;

  bool IsPassword() const { return GetValueKind() == ValueKind::Password; }
  bool IsFull() const { return editText_.size() >= GetLengthLimits().MaxLength; }
  void ReplaceEditText(std::u16string_view text);
  void ShowEditText();
  std::u16string NumberText(uint64_t value) const;
  void ShowNumber(uint64_t value);
  ControlData ParseNumber(std::u16string_view text) const;

  bool OnCharacter(SetupActionCode action);
  bool AppendPasswordCharacter(SetupActionCode action, char16_t character);
  void AppendDigit(char16_t character);
  bool OnSpace();
  bool OnEscape();
  bool OnBackspace(SetupActionCode action);
  bool OnPlusOrMinus(SetupActionCode action);
  void StepValue(const FieldRange& range, SetupActionCode action);

  bool OnEnter();
  void Commit(const FieldRange& range);
  void CommitString();
  void CommitPassword();
  void CommitIfEdited();

  std::u16string committedText_;
  std::u16string editText_;
  // The first character replaces the text, + and - commit at once, and so does leaving the field.
  bool autoCommit_ = false;
  bool zeroPadded_ = false;
  bool edited_ = false;
};

}  // namespace qorv
