#pragma once

#include <array>

#include "engine/textui/ui_form_control.h"
#include "platform/efi/runtime_services.h"

namespace qorv {

// A value of three fields, each changed with digits or with + and -. The control is active from the
// first such key until the field is applied or Esc drops what was typed.
class UiFieldsControl : public UiFormControl {
 public:
  Status SetFocus(bool focused) override;
  Status HandleAction(UiActionRecord& action) override;

 protected:
  static constexpr size_t kFieldCount = 3;
  enum class Direction { Up, Down };

  virtual uint16_t FieldValue(size_t field) const = 0;
  virtual void SetField(uint16_t value) = 0;
  virtual size_t DigitCount(size_t /*field*/) const { return 2; }
  // Changes the current field of `value_` by one and stores the value.
  virtual void Step(Direction direction) = 0;
  virtual bool AppliesDigits() const { return true; }

  void ReadValue();
  Status WriteValue() const;
  // Draws the prompt and "[<lead>A<separator>B<separator>C]".
  void DrawFields(std::u16string_view lead, char16_t separator);

  efi::Time value_{};
  size_t field_ = 0;

 private:
  Status HandleKey(UiActionRecord& action);
  void StartTyping();
  // Tells the user when the value is refused.
  void ApplyDigits();

  std::u16string digits_;
};

// Month, day and year, behind the name of the weekday.
class UiDateControl : public UiFieldsControl {
 public:
  Status Draw() override;

 private:
  Status DrawContent() override;
  uint16_t FieldValue(size_t field) const override;
  void SetField(uint16_t value) override;
  size_t DigitCount(size_t field) const override;
  void Step(Direction direction) override;
  bool AppliesDigits() const override;
  void IncrementDateField();
  void DecrementDateField();
};

// Hour, minute and second.
class UiTimeControl : public UiFieldsControl {
 private:
  Status DrawContent() override;
  uint16_t FieldValue(size_t field) const override;
  void SetField(uint16_t value) override;
  void Step(Direction direction) override;
};

}  // namespace qorv
