#include "engine/textui/ui_date_time_controls.h"

#include "engine/screen/screen_drawing.h"
#include "engine/screen/text_attribute.h"
#include "engine/screen/text_format.h"
#include "engine/session/popup_texts.h"
#include "engine/strings/hii_strings.h"
#include "engine/textui/date_time_handlers.h"
#include "forms/callbacks.h"
#include "forms/questions.h"
#include "forms/values.h"
#include "platform/calendar.h"
#include "platform/format.h"
#include "platform/weekday_name.h"

namespace qorv {

namespace {

enum DateField : size_t { kMonth, kDay, kYear };
constexpr uint16_t kLastYear = 9999;
constexpr size_t kYearDigits = 4;
constexpr uint8_t kLongestMonth = 31;
constexpr uint8_t kShortestMonth = 28;

struct FieldRange {
  uint16_t Lowest, Highest;

  uint16_t After(uint16_t value) const { return value >= Highest ? Lowest : value + 1; }
  uint16_t Before(uint16_t value) const {
    return value <= Lowest || value > Highest ? Highest : value - 1;
  }
};
constexpr FieldRange kDateRanges[] = {{1, kMonthsPerYear}, {1, kLongestMonth}, {0, kLastYear}};
constexpr FieldRange kTimeRanges[] = {{0, 23}, {0, 59}, {0, 59}};
constexpr uint8_t efi::Time::*kTimeFields[] = {&efi::Time::Hour, &efi::Time::Minute,
                                               &efi::Time::Second};

}  // namespace

Status UiFieldsControl::SetFocus(bool focused) {
  if (!focused_) field_ = 0;
  return UiFormControl::SetFocus(focused);
}

void UiFieldsControl::ReadValue() { IgnoreStatus(GetDateTimeControlValue(record_, value_)); }

Status UiFieldsControl::WriteValue() const { return SetDateTimeControlValue(record_, value_); }

void UiFieldsControl::DrawFields(std::u16string_view lead, char16_t separator) {
  DrawPrompt(PromptAttribute());
  size_t column = ValueColumn();
  const auto write = [&](std::u16string_view text, uint8_t attribute) {
    WriteScreenText(column, row_, text, attribute);
    column += TextWidth(text);
  };
  write(u"[", NormalAttribute());
  write(lead, NormalAttribute());
  for (size_t field = 0; field < kFieldCount; ++field) {
    const bool current = field == field_;
    write(current && active_ ? digits_ : Format(u"%0*u", DigitCount(field), FieldValue(field)),
          current ? ValueAttribute() : NormalAttribute());
    write(std::u16string(1, field + 1 < kFieldCount ? separator : u']'), NormalAttribute());
  }
}

Status UiFieldsControl::HandleAction(UiActionRecord& action) {
  if (action.Type == UI_ACTION_TIMER) return RefreshOnTimer();
  if (!focused_ || IsReadOnly()) return Status::Unsupported;
  if (action.Type == UI_ACTION_CLICK) {
    const bool hit = gDateTimeHandlersInstalled ? action.Click.Row == row_ : Contains(action.Click);
    if (!hit || action.Code() != SETUP_ACTION_ENTER) {
      ApplyDigits();
      return Status::Unsupported;
    }
  }
  if (!active_) ReadValue();
  return HandleKey(action);
}

Status UiFieldsControl::HandleKey(UiActionRecord& action) {
  switch (const SetupActionCode code = action.Code()) {
    case SETUP_ACTION_ENTER:
    case SETUP_ACTION_TAB:
    case SETUP_ACTION_SHIFT_TAB:
      ApplyDigits();
      active_ = false;
      field_ = (field_ + (code == SETUP_ACTION_SHIFT_TAB ? kFieldCount - 1 : 1)) % kFieldCount;
      return Status::Success;
    case SETUP_ACTION_PLUS:
    case SETUP_ACTION_MINUS:
      ApplyDigits();
      ReadValue();
      Step(code == SETUP_ACTION_PLUS ? Direction::Up : Direction::Down);
      StartTyping();
      return Status::Success;
    case SETUP_ACTION_ESCAPE:
      return std::exchange(active_, false) ? Status::Success : Status::Unsupported;
    case SETUP_ACTION_NUMERIC:
      // Digits scroll in from the right.
      if (!active_) StartTyping();
      digits_.erase(0, 1).push_back(action.Key.UnicodeChar);
      return Draw();
    default: ApplyDigits(); return Status::Unsupported;
  }
}

void UiFieldsControl::StartTyping() {
  digits_ = Format(u"%0*u", DigitCount(field_), FieldValue(field_));
  active_ = true;
}

void UiFieldsControl::ApplyDigits() {
  if (!active_ || !AppliesDigits()) return;
  active_ = false;
  // The clock has gone on while the digits were typed.
  ReadValue();
  SetField(static_cast<uint16_t>(ParseNumberString(digits_, NumberBase::Decimal)));
  SaveControlValueForCallback(&record_);
  if (Failed(WriteValue())) {
    SaveControlValueForCallback(nullptr);
    ShowUiMessageBox(kInvalidRangePopup, MessageBoxType::Ok);
    return;
  }
  if (GetDateTimeStorage(record_.Opcode) == efi::IfrDateTime::kStorageNormal)
    IgnoreStatus(NotifyDriver());
}

Status UiDateControl::Draw() {
  return gDateTimeHandlersInstalled ? Status::Unsupported : UiFieldsControl::Draw();
}

bool UiDateControl::AppliesDigits() const { return !gDateTimeHandlersInstalled; }

Status UiDateControl::DrawContent() {
  ReadValue();
  constexpr size_t kRestWidth = std::u16string_view(u"[ 12/31/9999]").size();
  const std::u16string weekday = SetupText(WeekdayName(value_));
  DrawFields(std::u16string(CutToWidth(weekday, Less(ValueWidth() + 1, kRestWidth))) + u' ', u'/');
  return Status::Success;
}

size_t UiDateControl::DigitCount(size_t field) const {
  return field == kYear ? kYearDigits : UiFieldsControl::DigitCount(field);
}

uint16_t UiDateControl::FieldValue(size_t field) const {
  return field == kYear ? value_.Year : field == kDay ? value_.Day : value_.Month;
}

void UiDateControl::SetField(uint16_t value) {
  if (field_ == kYear) {
    value_.Year = value;
  } else {
    (field_ == kDay ? value_.Day : value_.Month) = static_cast<uint8_t>(value);
  }
}

void UiDateControl::Step(Direction direction) {
  direction == Direction::Up ? IncrementDateField() : DecrementDateField();
}

// The clock refuses a day that the month lacks and a year that it cannot hold.
void UiDateControl::IncrementDateField() {
  const uint16_t year = value_.Year;
  SetField(kDateRanges[field_].After(FieldValue(field_)));
  if (Succeeded(WriteValue())) return;
  value_.Day = 1;
  if (Succeeded(WriteValue())) return;
  value_.Year = year;
  IgnoreStatus(WriteValue());
}

void UiDateControl::DecrementDateField() {
  const uint16_t year = value_.Year;
  SetField(kDateRanges[field_].Before(FieldValue(field_)));
  for (; Failed(WriteValue()); --value_.Day) {
    if (value_.Day > kShortestMonth) continue;
    value_.Year = year;
    return IgnoreStatus(WriteValue());
  }
}

Status UiTimeControl::DrawContent() {
  if (!active_) ReadValue();
  DrawFields({}, u':');
  return Status::Success;
}

uint16_t UiTimeControl::FieldValue(size_t field) const { return value_.*kTimeFields[field]; }

void UiTimeControl::SetField(uint16_t value) {
  value_.*kTimeFields[field_] = static_cast<uint8_t>(value);
}

void UiTimeControl::Step(Direction direction) {
  const FieldRange& range = kTimeRanges[field_];
  const uint16_t value = FieldValue(field_);
  SetField(direction == Direction::Up ? range.After(value) : range.Before(value));
  IgnoreStatus(WriteValue());
}

}  // namespace qorv
