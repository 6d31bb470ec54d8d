/*
 * Gives the shared spin editor its fields for a date and for a time of day. ReadFields and
 * WriteFields carry three values out of and back into an efi::Time, in the order of the enums, so
 * all the methods must agree on that order. StepField and FormatField work on one field at a time.
 */
#include "gui/controls/widgets/date_time_editor.h"

#include <algorithm>

#include "platform/calendar.h"

namespace qorv {
namespace {

enum DateField : size_t { kDay, kMonth, kYear };
enum TimeField : size_t { kHour, kMinute, kSecond };

constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;
constexpr int kLongestMonth = 31;
constexpr int kLastHour = 23;
constexpr int kLastMinuteOrSecond = 59;

}  // namespace

CSpinEditor::FieldValues CDateEditor::ReadFields(const efi::Time& time) const {
  return {time.Day, time.Month, time.Year};
}

void CDateEditor::WriteFields(const FieldValues& values, efi::Time& time) const {
  // The other members of `time` keep their values.
  time.Day = static_cast<uint8_t>(values[kDay]);
  time.Month = static_cast<uint8_t>(values[kMonth]);
  time.Year = static_cast<uint16_t>(values[kYear]);
}

int CDateEditor::StepField(const FieldValues& values, size_t field, Step step) const {
  if (field == kYear) return StepWrapping(values[kYear], step, kFirstYear, kLastYear);
  if (field == kMonth) return StepWrapping(values[kMonth], step, 1, kMonthsPerYear);

  const int days = DaysInMonth(values[kYear], values[kMonth]);
  // Where DaysInMonth() gives 0, the day may run to 31.
  const int lastDay = days != 0 ? days : kLongestMonth;
  // The day may be left over from a longer month.
  const int day = step == Step::Up ? std::min(values[kDay], lastDay) : values[kDay];
  // With 31 left over in April, Up starts from 30 and wraps to 1.
  return StepWrapping(day, step, 1, lastDay);
}

std::u16string CDateEditor::FormatField(size_t field, int value) const {
  // The year 1990 takes four digits, the day 7 becomes 07.
  return ZeroPaddedText(value, field == kYear ? 4 : 2);
}

CSpinEditor::FieldValues CTimeEditor::ReadFields(const efi::Time& time) const {
  return {time.Hour, time.Minute, time.Second};
}

void CTimeEditor::WriteFields(const FieldValues& values, efi::Time& time) const {
  time.Hour = static_cast<uint8_t>(values[kHour]);
  time.Minute = static_cast<uint8_t>(values[kMinute]);
  time.Second = static_cast<uint8_t>(values[kSecond]);
}

int CTimeEditor::StepField(const FieldValues& values, size_t field, Step step) const {
  return StepWrapping(values[field], step, 0, field == kHour ? kLastHour : kLastMinuteOrSecond);
}

std::u16string CTimeEditor::FormatField(size_t, int value) const {
  return ZeroPaddedText(value, 2);
}

}  // namespace qorv
