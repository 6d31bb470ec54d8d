// The Gregorian calendar.
#pragma once

#include "platform/efi/types.h"

namespace qorv {

inline constexpr int kMonthsPerYear = 12;
inline constexpr int kDaysPerWeek = 7;

constexpr bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// 0 for a month outside 1 to 12.
constexpr int DaysInMonth(int year, int month) {
  constexpr int kDays[kMonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  constexpr int kFebruary = 2;
  if (month < 1 || month > kMonthsPerYear) return 0;
  return kDays[month - 1] + (month == kFebruary && IsLeapYear(year) ? 1 : 0);
}

// 0 for Sunday to 6 for Saturday; within that range even for a date that does not exist.
constexpr int GetDayOfWeek(const efi::Time& date) {
  // Zeller's congruence, whose year begins in March so that the leap day comes last.
  int month = date.Month - 2;
  int year = date.Year;
  if (month < 1) {
    month += kMonthsPerYear;
    --year;
  }
  const int century = year / 100;
  const int ofCentury = year % 100;
  const int days =
      ofCentury + 5 * century + (13 * month - 1) / 5 + century / 4 + ofCentury / 4 + date.Day;
  return (days % kDaysPerWeek + kDaysPerWeek) % kDaysPerWeek;
}

}  // namespace qorv
