#pragma once

#include "engine/screen/text_format.h"
#include "engine/textui/ui_form_control.h"

namespace qorv {

// A prompt and a field that is typed into in place. The control is active while that goes on.
class UiEditControl : public UiFormControl {
 protected:
  Status DrawContent() override;
  // The first character replaces the text.
  Status TypeCharacter(char16_t character);
  Status DeleteLastCharacter();

  std::u16string text_;
  size_t maximumLength_ = 0;
};

// A NUMERIC question: digits in its radix, or + and - by its step.
class UiNumericControl : public UiEditControl {
 public:
  Status Initialize(const SetupControlRecord& record) override;
  Status Draw() override;
  Status HandleAction(UiActionRecord& action) override;

 private:
  // Holds every signed and unsigned 64-bit value, and whatever fits into the field.
  __extension__ using Number = __int128;

  Status DrawContent() override;
  Number FromStored(uint64_t bits) const;
  bool IsNumericInRange(Number value) const { return value >= minimum_ && value <= maximum_; }
  // A stored value that is out of range gives way to the default.
  Number CurrentValue() const;
  std::u16string FormatNumericControlValue(Number value) const;
  bool IsDigit(char16_t character) const;
  Number TypedValue() const;
  Status HandleNumericControlKey(const UiActionRecord& action);
  Status HandleSign(SetupActionCode code, char16_t character);
  Status StepNumericValue(SetupActionCode code);
  void Commit(Number value);

  NumberBase radix_ = NumberBase::Hexadecimal;
  Number minimum_ = 0;
  Number maximum_ = 0;
  uint64_t step_ = 0;
};

}  // namespace qorv
